#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the published page of the web build in headless Chromium, driven
over its DevTools protocol on a pipe (no library needed). What it can judge
in the browser it checks itself (the messages for a page opened from disk, a
file or script missing on the server, no WebAssembly, no JavaScript, no
IndexedDB; levels and links refused, keys changed and kept, the keys given
back after the game, Play again, the sound after Play, pausing, mute and
volumes, a pad through the Gamepad API, phones and tablets in both
orientations, the offline second visit, the first visit's size, the title's
frame rate); what it saw it leaves in a folder for web/browser_e2e.sh to
compare with the native game: title.png, standing.png, firing.png,
walked.png, fps.txt (frames a second in a few windows of time), level.png
(LEVEL picked, the page reloaded, two seconds after Space), linked.png
(LEVEL shared as a link on the page and opened in a fresh tab, two seconds
after Space), edited.map (the default level with a platform and an enemy
placed in the page's editor, undone, redone, tried and saved, as the page
downloads it), game_over.png (the same for GAME_OVER as level.png), for each
window size W x H (at a device pixel ratio R) screen-WxH.png and
canvas-WxH.png (the canvas's own pixels), figures.txt (bytes fetched on a
first visit, in all and file by file, and the median page-ready time), and
for the touch screen at a phone's size
touch-screen.png (the page), touch-key.png and touch-walked.png (LEVEL walked
on by the Right key and by the on-screen right button).

Usage: web/chromium.py PAGE_DIR OUT_DIR LEVEL.map GAME_OVER.map LEVEL.link
       (LEVEL.link: ledgeshot-level link of LEVEL.map)
       web/chromium.py --page PAGE_DIR OUT.png   (the page in play, for the docs)
       web/chromium.py --editor PAGE_DIR OUT.png (the page's editor, for the docs)
"""
import base64
import contextlib
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

# The page's virtual window: room for the canvas and the text around it.
window_width, window_height = 800, 1000
fps_seconds = 2
fps_windows = 3
fps_most = 31.5  # the game's 30 a second (1000 / 33 ms), within a few percent

# The keys the tests press, as a browser describes them.
keys = {
    'space': (' ', 'Space', 32),
    'Escape': ('Escape', 'Escape', 27),
    'Right': ('ArrowRight', 'ArrowRight', 39),
    'x': ('x', 'KeyX', 88),
    'F5': ('F5', 'F5', 116),
    'Tab': ('Tab', 'Tab', 9),
    'd': ('d', 'KeyD', 68),
    'a': ('a', 'KeyA', 65),
    'w': ('w', 'KeyW', 87),
    's': ('s', 'KeyS', 83),
    'z': ('z', 'KeyZ', 90),
    'y': ('y', 'KeyY', 89),
    'p': ('p', 'KeyP', 80),
    'r': ('r', 'KeyR', 82),
    'Control': ('Control', 'ControlLeft', 17),
    'Shift': ('Shift', 'ShiftLeft', 16),
}

# The on-screen buttons, as the tests touch them, and the ids of their fingers.
touch_ids = {f'#touch [data-key="{name}"]': n for n, name in enumerate(('space', 'right', 'fire', 'escape'))}
touch_button = {name: f'#touch [data-key="{name}"]' for name in ('space', 'right', 'fire', 'escape')}
touch_bar_shown = "!document.getElementById('touch').hidden"
touch_frames = 20  # frames walked, by key and by touch

# Window sizes the canvas must fit into with whole blocks of pixels: a large
# screen, and a laptop's at twice the pixels.
window_sizes = [(1920, 1080, 1), (1280, 800, 2)]


class Failure(Exception):
    pass


def serve(folder):
    """A server for the page's folder on a free port of 127.0.0.1; it
    answers 404 for the names in its `missing` and counts the bytes it sent."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    server.missing = set()
    server.bytes_sent = 0
    server.files_sent = {}
    server.counting = threading.Lock()
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript'}

    def log_message(self, *args):
        pass

    def send_head(self):
        if os.path.basename(self.path.split('?')[0]) in self.server.missing:
            self.send_error(404)
            return None
        return super().send_head()

    def copyfile(self, source, output):
        before = source.tell()
        super().copyfile(source, output)
        with self.server.counting:  # the page's files come in parallel
            sent = source.tell() - before
            self.server.bytes_sent += sent
            name = os.path.basename(self.path.split('?')[0]) or 'index.html'
            self.server.files_sent[name] = self.server.files_sent.get(name, 0) + sent


class Browser:
    """Chromium with the DevTools protocol on fds 3 (commands) and 4 (answers)."""

    def __init__(self, log):
        self.log = log
        self.profile = tempfile.mkdtemp(prefix='ledgeshot-chromium-')
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update',
                 '--disable-sync', '--user-data-dir=' + self.profile,
                 '--autoplay-policy=document-user-activation-required',  # as players' browsers hold sound back
                 '--remote-debugging-pipe', 'about:blank']
        if os.geteuid() == 0:
            flags.insert(0, '--no-sandbox')  # Chromium refuses to run as root otherwise

        # The pipe's ends move to fds 3 and 4 in the child, which are then kept open.
        def wire_pipe():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.process = subprocess.Popen(
            ['chromium'] + flags, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
            pass_fds=(3, 4), preexec_fn=wire_pipe)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b''
        self.next_id = 0
        self.session = None
        self.errors = []
        self.fingers = set()

    def close(self):
        try:
            self.call('Browser.close', session=False)
        except Failure:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)

    def read_message(self):
        while b'\0' not in self.buffer:
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                raise Failure('Chromium closed its DevTools pipe (see chromium.log)')
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b'\0', 1)
        return json.loads(message)

    def call(self, method, session=True, **params):
        self.next_id += 1
        message = {'id': self.next_id, 'method': method, 'params': params}
        if session:
            message['sessionId'] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b'\0')
        while True:
            answer = self.read_message()
            if answer.get('id') == self.next_id:
                if 'error' in answer:
                    raise Failure(f'{method}: {answer["error"]}')
                return answer['result']
            self.take_event(answer)

    def take_event(self, event):
        method = event.get('method')
        params = event.get('params', {})
        if method == 'Runtime.exceptionThrown':
            self.errors.append(params['exceptionDetails'].get('exception', {}).get('description', str(params)))
        elif method == 'Log.entryAdded' and 'willReadFrequently' in params['entry'].get('text', ''):
            if not self.errors:  # one says it
                self.errors.append('the browser asks for willReadFrequently: ' + params['entry']['text'])
        elif method == 'Runtime.consoleAPICalled':
            text = ' '.join(str(a.get('value', a.get('description', ''))) for a in params['args'])
            self.log.write(f'console.{params["type"]}: {text}\n'.encode())

    def open_page(self):
        """A fresh tab in place of the one open (if any)."""
        if getattr(self, 'target', None):
            self.call('Target.closeTarget', session=False, targetId=self.target)
        self.target = target = self.call('Target.createTarget', session=False, url='about:blank')['targetId']
        self.session = self.call('Target.attachToTarget', session=False,
                                 targetId=target, flatten=True)['sessionId']
        self.call('Runtime.enable')
        self.call('Page.enable')
        self.call('Network.enable')
        self.call('Log.enable')
        self.call('Network.setCacheDisabled', cacheDisabled=True)  # every visit a first one
        self.window(window_width, window_height)

    def window(self, width, height, ratio=1):
        # New headless counts the browser's frame in --window-size: set the page's own.
        self.call('Emulation.setDeviceMetricsOverride', width=width, height=height,
                  deviceScaleFactor=ratio, mobile=ratio > 1)

    @contextlib.contextmanager
    def before_page(self, script):
        """Runs script before the page's own in every page opened meanwhile."""
        added = self.call('Page.addScriptToEvaluateOnNewDocument', source=script)['identifier']
        try:
            yield
        finally:
            self.call('Page.removeScriptToEvaluateOnNewDocument', identifier=added)

    def click(self, selector):
        """A real click, as a user's: what only a user may start (full screen) starts."""
        x, y = self.evaluate(f'(() => {{ const r = document.querySelector({json.dumps(selector)}).getBoundingClientRect();'
                             ' return [r.left + r.width / 2, r.top + r.height / 2]; })()')
        for kind in ('mousePressed', 'mouseReleased'):
            self.call('Input.dispatchMouseEvent', type=kind, x=x, y=y, button='left', clickCount=1)

    def status(self):
        return self.evaluate("document.getElementById('status').textContent")

    def wait_for_status(self, text, what, seconds=15):
        try:
            self._wait_for_status(text, what, seconds)
        except Failure as failure:
            raise Failure(f'{failure}; the page says {self.status()!r}') from None

    def _wait_for_status(self, text, what, seconds):
        self.wait_for(f"(document.getElementById('status') || {{textContent: ''}}).textContent.includes({json.dumps(text)})",
                      seconds, what)

    def pick(self, path):
        root = self.call('DOM.getDocument')['root']['nodeId']
        picker = self.call('DOM.querySelector', nodeId=root, selector='#level')['nodeId']
        self.call('DOM.setFileInputFiles', files=[os.path.abspath(path)], nodeId=picker)

    def evaluate(self, expression, wait=False):
        result = self.call('Runtime.evaluate', expression=expression, returnByValue=True,
                           awaitPromise=wait)
        if 'exceptionDetails' in result:
            raise Failure(f'{expression}: {result["exceptionDetails"]}')
        return result['result'].get('value')

    def wait_for(self, expression, seconds, what):
        deadline = time.monotonic() + seconds
        while not self.evaluate(expression):
            if self.errors:
                raise Failure(f'the page failed while waiting for {what}: {self.errors}')
            if time.monotonic() > deadline:
                raise Failure(f'no {what} after {seconds} s')
            time.sleep(0.05)

    def key(self, name, down):
        key, code, key_code = keys[name]
        self.call('Input.dispatchKeyEvent', type='keyDown' if down else 'keyUp', key=key,
                  code=code, windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)

    def tap(self, name):
        self.key(name, True)
        self.key(name, False)

    def box(self, selector):
        return self.evaluate(f'(() => {{ const r = document.querySelector({json.dumps(selector)}).getBoundingClientRect();'
                             ' return [r.left, r.top, r.right, r.bottom]; })()')

    def touch(self, selectors):
        """Fingers on the middles of the elements selected, none when empty;
        fingers keep their ids from one call to the next."""
        points = []
        for selector in selectors:
            left, top, right, bottom = self.box(selector)
            points.append({'x': (left + right) / 2, 'y': (top + bottom) / 2, 'id': touch_ids[selector]})
        # A new finger starts; one lifted of several is a move without it.
        kind = 'touchEnd' if not points else 'touchMove' if set(selectors) <= self.fingers else 'touchStart'
        self.call('Input.dispatchTouchEvent', type=kind, touchPoints=points)
        self.fingers = set(selectors)

    def screenshot(self, path, element='Module.canvas'):
        box = self.evaluate(f'(() => {{ const r = {element}.getBoundingClientRect();'
                            ' return [r.left, r.top, r.width, r.height]; })()')
        shot = self.call('Page.captureScreenshot', format='png', captureBeyondViewport=True, clip={
            'x': box[0], 'y': box[1], 'width': box[2], 'height': box[3], 'scale': 1})
        with open(path, 'wb') as out:
            out.write(base64.b64decode(shot['data']))


canvas_pixels = "Array.from(Module.canvas.getContext('2d').getImageData(0, 0, Module.canvas.width, Module.canvas.height).data)"


def canvas_pixel(x, y):
    """An expression for the canvas's colour at (x, y) as '#RRGGBB'."""
    return (f"(() => {{ const p = Module.canvas.getContext('2d').getImageData({x}, {y}, 1, 1).data;"
            " return '#' + [p[0], p[1], p[2]].map(v => v.toString(16).padStart(2, '0')).join('').toUpperCase(); })()")


# The health bar's blue, which only play draws (the title has none there).
health_bar_shown = canvas_pixel(57, 100) + " === '#0000FF'"
frames_presented = '((window.Module && Module.framesPresented) || 0)'
# The audio context the emulation's mixer plays through; the game's sounds in
# the mixer, which it loads only once the mixer has opened; what a channel plays.
audio_state = '(SDL.audioContext && SDL.audioContext.state)'
sounds_loaded = 'SDL.audios.length > 1'


def playing(channel):
    return f'!!(SDL.channels[{channel}] && SDL.channels[{channel}].audio && SDL.channels[{channel}].audio.webAudioNode)'



play_ready = "!!document.getElementById('play') && document.getElementById('play').textContent === 'Play' && !document.getElementById('play').disabled"


def open_game_page(browser, url):
    """Navigates to the page; the seconds until Play can be pressed."""
    started = time.monotonic()
    browser.call('Page.navigate', url=url)
    browser.wait_for(play_ready, 30, 'Play button')
    return time.monotonic() - started


def pick_level(browser, url, level):
    open_game_page(browser, url)
    browser.pick(level)
    browser.wait_for_status('will be played', 'the picked level taken', 10)


def start_game(browser):
    browser.evaluate("document.getElementById('play').click(); true")
    browser.wait_for(frames_presented + ' > 10', 30, 'title frames')


def leave_title(browser):
    browser.key('space', True)
    browser.wait_for(health_bar_shown, 30, 'health bar after Space')
    browser.key('space', False)


def frames_a_second(browser):
    frames, ms = browser.evaluate(
        'new Promise(done => { const f = Module.framesPresented, t = performance.now();'
        f' setTimeout(() => done([Module.framesPresented - f, performance.now() - t]), {fps_seconds * 1000}); }})',
        wait=True)
    return frames * 1000 / ms


def load_failures(browser, server, url, page_dir):
    """The page says what went wrong and what to do, instead of loading forever."""
    browser.call('Page.navigate', url='file://' + os.path.abspath(os.path.join(page_dir, 'index.html')))
    browser.wait_for_status('cannot run from a file on disk', 'the message for a page opened from disk')
    if 'http.server' not in browser.status():
        raise Failure(f'the message for file:// does not say to serve the folder: {browser.status()!r}')
    for name in ('ledgeshot.data.gz', 'ledgeshot.wasm.gz', 'ledgeshot.js.gz', 'page.js', 'key_names.js', 'share.js'):
        server.missing = {name}
        browser.call('Page.navigate', url=url)
        browser.wait_for_status(name + ' is missing on the server', f'the message for a missing {name}')
        if browser.evaluate("document.getElementById('play').textContent") != 'Cannot start':
            raise Failure(f'with {name} missing the page still offers to play')
    server.missing = set()

    # A browser without WebAssembly, or without JavaScript, is told so.
    with browser.before_page('delete window.WebAssembly;'):
        browser.call('Page.navigate', url=url)
        browser.wait_for_status('WebAssembly switched off', 'the message for a browser without WebAssembly')
    browser.call('Emulation.setScriptExecutionDisabled', value=True)
    browser.call('Page.navigate', url=url)
    browser.wait_for("document.readyState === 'complete'", 10, 'the page without scripts')
    shown = browser.evaluate('document.body.innerText')
    browser.call('Emulation.setScriptExecutionDisabled', value=False)
    if 'switch JavaScript on' not in shown:
        raise Failure('without JavaScript the page does not say it needs it')

    # Without IndexedDB the game plays, keeping nothing, and says so.
    with browser.before_page("Object.defineProperty(window, 'indexedDB', {value: undefined});"):
        open_game_page(browser, url)
        if 'keeps no files' not in browser.status():
            raise Failure(f'without IndexedDB the page does not say that nothing is kept: {browser.status()!r}')
        start_game(browser)
        leave_title(browser)
        browser.key('Escape', True)
        browser.wait_for_status('ended', 'the end of a game without IndexedDB', 10)
        browser.key('Escape', False)


first_visit_most = 250_000  # bytes over the wire before Play can be pressed


def first_visit(browser, server, out):
    """Bytes the server sent for one visit up to Play, file by file, and the
    seconds it took (the median of five visits); no sound file and no editor
    among them."""
    url = f'http://127.0.0.1:{server.server_address[1]}/index.html'
    browser.call('Page.navigate', url='about:blank')
    server.bytes_sent = 0
    server.files_sent = {}
    readies = [open_game_page(browser, url)]
    sent, files = server.bytes_sent, dict(server.files_sent)
    readies += [open_game_page(browser, url) for _ in range(4)]
    with open(os.path.join(out, 'figures.txt'), 'w') as text:
        text.write(f'first_visit_bytes {sent}\npage_ready_seconds {sorted(readies)[2]:.2f}\n')
        for name, bytes_sent in sorted(files.items()):
            text.write(f'file {name} {bytes_sent}\n')
    fetched_late = [name for name in files if name.endswith('.wav') or name.startswith('ledgeshot-edit')]
    if fetched_late:
        raise Failure(f'a first visit fetched {fetched_late}, which the page makes or fetches only when asked')
    if sent > first_visit_most:
        raise Failure(f'a first visit fetched {sent} bytes, more than {first_visit_most}: {files}')


def play(browser, url, out):
    open_game_page(browser, url)
    if browser.evaluate(touch_bar_shown):
        raise Failure('without a touch screen the on-screen buttons show')
    start_game(browser)
    time.sleep(0.5)
    browser.screenshot(os.path.join(out, 'title.png'))
    title_fps = frames_a_second(browser)
    if title_fps > fps_most:
        raise Failure(f'the title was drawn {title_fps:.1f} times a second, more often than the game runs')
    with open(os.path.join(out, 'title_fps.txt'), 'w') as text:
        text.write(f'{title_fps:.2f}\n')
    leave_title(browser)

    # The player falls to where it stands; then walks right firing.
    time.sleep(1.5)
    browser.screenshot(os.path.join(out, 'standing.png'))
    browser.key('Right', True)
    browser.key('x', True)
    time.sleep(0.6)
    browser.screenshot(os.path.join(out, 'firing.png'))
    time.sleep(0.4)
    browser.key('x', False)
    browser.key('Right', False)
    time.sleep(0.3)
    browser.screenshot(os.path.join(out, 'walked.png'))

    # Frames of the main loop, one presented each, in a few windows of time:
    # a machine busy with other work can slow one down.
    with open(os.path.join(out, 'fps.txt'), 'w') as text:
        for _ in range(fps_windows):
            text.write(f'{frames_a_second(browser):.2f}\n')

    # While the game runs it keeps the keys; once it has ended the browser gets them.
    browser.evaluate("window.addEventListener('keydown', e => { window.f5_taken = e.defaultPrevented; }); true")
    browser.tap('F5')
    if not browser.evaluate('window.f5_taken'):
        raise Failure('F5 reached the browser while the game ran')
    browser.key('Escape', True)
    browser.wait_for_status('ended', 'the end of the game after Escape', 10)
    browser.key('Escape', False)
    browser.tap('F5')
    if browser.evaluate('window.f5_taken') is not False:
        raise Failure('F5 is still taken from the browser after the game ended')

    browser.wait_for("document.getElementById('play').textContent === 'Play again'", 5, 'Play again')
    browser.evaluate("window.old_page = true; document.getElementById('play').click(); true")
    browser.wait_for('!window.old_page && ' + frames_presented + ' > 10', 30, 'the title of a new game after Play again')
    leave_title(browser)
    browser.key('Escape', True)
    browser.wait_for_status('ended', 'the end of the second game', 10)
    browser.key('Escape', False)


def sound(browser, url):
    """The page's sound: woken by the Play click, the mixer open, the level's
    music and the shots on their channels. Started with no gesture (as Play
    again starts), the page says the sound is held back until the first key;
    where the browser cannot make an audio context the game plays on silent."""
    open_game_page(browser, url)
    browser.click('#play')
    browser.wait_for(f"{audio_state} === 'running' && {sounds_loaded}", 10, 'sound running after Play')
    leave_title(browser)
    browser.wait_for(playing(0), 5, "the level's music playing")
    browser.key('x', True)
    browser.wait_for(' || '.join(playing(channel) for channel in (1, 2, 3)), 5, 'a shot heard')
    browser.key('x', False)
    if 'sound' in browser.status():
        raise Failure(f'the page says {browser.status()!r} with the sound running')
    browser.key('Escape', True)
    browser.wait_for_status('ended', 'the end of the game', 10)
    browser.key('Escape', False)

    open_game_page(browser, url)
    browser.evaluate("document.getElementById('play').click(); true")
    browser.wait_for_status('holds the sound back', 'the notice that the sound is held back')
    leave_title(browser)
    browser.wait_for(f"{audio_state} === 'running' && document.getElementById('status').textContent === ''",
                     5, 'the sound started, and its notice gone, at the first key')
    browser.key('Escape', True)
    browser.wait_for_status('ended', 'the end of the game', 10)
    browser.key('Escape', False)

    open_game_page(browser, url)
    browser.evaluate("window.AudioContext = function() { throw new Error('no audio device'); }; true")
    browser.click('#play')
    browser.wait_for_status('no audio device', 'the notice that there is no sound')
    leave_title(browser)
    if browser.evaluate(sounds_loaded):
        raise Failure('the mixer opened without an audio context')
    browser.key('Escape', True)
    browser.wait_for_status('ended', 'the end of the silent game', 10)
    browser.key('Escape', False)


def paused_and_quiet(browser, url):
    """Hidden or left, the game runs no frame and its sound is suspended,
    with a line saying so; a key goes on. Muted, the sound is suspended at
    once; after the game it is suspended too. The volumes set are kept."""
    open_game_page(browser, url)
    browser.evaluate("(s => { s.value = 3; s.dispatchEvent(new Event('change')); })(document.getElementById('music_volume')); true")
    browser.wait_for_status('Volumes saved', 'the volumes saved')
    browser.click('#play')
    browser.wait_for(f"{audio_state} === 'running' && {sounds_loaded}", 10, 'sound running after Play')
    leave_title(browser)
    hide = "Object.defineProperty(document, 'hidden', {value: true, configurable: true}); document.dispatchEvent(new Event('visibilitychange'))"
    for leave, back, how in ((hide, 'delete document.hidden', 'hidden'), ("window.dispatchEvent(new Event('blur'))", '', 'left')):
        browser.evaluate(leave + '; true')
        browser.wait_for_status('Paused', f'the paused line with the page {how}', 5)
        browser.wait_for(f"{audio_state} === 'suspended'", 5, f'the sound suspended with the page {how}')
        time.sleep(0.2)  # a frame under way when the page was left may still show
        before = browser.evaluate(frames_presented)
        time.sleep(0.6)
        if browser.evaluate(frames_presented) != before:
            raise Failure(f'with the page {how} the game ran on')
        browser.evaluate(back + '; true')
        browser.tap('x')
        browser.wait_for(f"{audio_state} === 'running' && {frames_presented} > {before + 5}", 5,
                         f'the game and its sound going on after a key, once {how}')
        if 'Paused' in browser.status():
            raise Failure(f'the paused line stays after going on: {browser.status()!r}')
    browser.click('#mute')
    browser.wait_for(f"{audio_state} === 'suspended'", 5, 'the sound suspended by Mute')
    browser.click('#mute')
    browser.wait_for(f"{audio_state} === 'running'", 5, 'the sound back after Mute again')
    browser.key('Escape', True)
    browser.wait_for_status('ended', 'the end of the game', 10)
    browser.key('Escape', False)
    browser.wait_for(f"{audio_state} === 'suspended'", 5, 'the sound suspended after the game')
    open_game_page(browser, url)
    volumes = browser.evaluate("[document.getElementById('effects_volume').value, document.getElementById('music_volume').value,"
                               " FS.readFile('/sound.cfg', {encoding: 'utf8'})]")
    if volumes[:2] != ['10', '3'] or 'music,3' not in volumes[2]:
        raise Failure(f'after a reload the volumes are {volumes}, not effects 10 and music 3 in sound.cfg')
    browser.evaluate("FS.unlink('/kept/sound.cfg'); new Promise(done => FS.syncfs(false, done)).then(() => true)", wait=True)


def refused_levels(browser, url, page_dir, out):
    """Files that are no level are refused, with a message, and the level stays."""
    size = os.path.getsize(os.path.join(out, 'level_size'))
    garbage = os.path.join(out, 'garbage.map')
    with open(garbage, 'wb') as bad:
        bad.write(bytes((n * 151 + 7) % 256 for n in range(size)))
    huge = os.path.join(out, 'huge.map')
    with open(huge, 'wb') as bad:
        bad.truncate(10 * 1000 * 1000)
    open_game_page(browser, url)
    note = browser.evaluate("document.getElementById('level_note').textContent")
    for path, message in ((garbage, 'cannot be played'), (huge, 'is not a level file')):
        browser.pick(path)
        browser.wait_for_status(message, f'the refusal of {os.path.basename(path)}')
        if browser.evaluate("document.getElementById('level_note').textContent") != note:
            raise Failure(f'{os.path.basename(path)} was refused, but the level changed')


def shared_level(browser, url, level, link_file, out):
    """A picked level shared as a link: the link is ledgeshot-level link's, the
    downloaded level is the picked file byte for byte, and a fresh tab opened
    on the link plays the level with nothing kept; a cut or garbled link
    plays nothing and says why."""
    with open(link_file) as text:
        expected_code = text.read().strip().split('#', 1)[1]
    with open(level, 'rb') as picked:
        level_bytes = picked.read()
    pick_level(browser, url, level)
    browser.evaluate("document.getElementById('share').click(); true")
    browser.wait_for_status('anyone who opens it plays this level', 'the link shared')
    link = browser.evaluate("document.getElementById('link_box').value")
    if link.split('#', 1)[1] != expected_code:
        raise Failure(f'the page shared {link!r}, not the link ledgeshot-level link makes')
    if browser.evaluate('location.href') != link:
        raise Failure('the shared link is not in the page\'s address')
    browser.call('Page.reload')
    browser.wait_for(play_ready, 30, 'the page reloaded after Share')
    if 'Your level' not in browser.evaluate("document.getElementById('level_note').textContent"):
        raise Failure('after Share and a reload the player\'s own level is not called theirs')

    downloads = os.path.join(out, 'downloads')
    os.makedirs(downloads, exist_ok=True)
    browser.call('Browser.setDownloadBehavior', session=False, behavior='allow', downloadPath=os.path.abspath(downloads))
    browser.evaluate("document.getElementById('download_level').click(); true")
    downloaded = os.path.join(downloads, os.path.basename(level))
    deadline = time.monotonic() + 10
    while not (os.path.exists(downloaded) and os.path.getsize(downloaded) == len(level_bytes)):
        if time.monotonic() > deadline:
            raise Failure(f'no download of the level in {downloads}: {os.listdir(downloads)}')
        time.sleep(0.1)
    with open(downloaded, 'rb') as got:
        if got.read() != level_bytes:
            raise Failure('the downloaded level differs from the level file ledgeshot-level build wrote')

    # Nothing kept: what the fresh tab plays can only come from the link.
    browser.evaluate("document.getElementById('default_level').click(); true")
    time.sleep(0.5)
    browser.wait_for(play_ready, 30, 'the page again after Default level')
    browser.open_page()
    open_game_page(browser, link)
    if 'from the link' not in browser.evaluate("document.getElementById('level_note').textContent"):
        raise Failure('the page opened from the link does not say it plays the link\'s level')
    start_game(browser)
    leave_title(browser)
    time.sleep(2)  # the fall onto the level's ground
    browser.screenshot(os.path.join(out, 'linked.png'))
    browser.key('Escape', True)
    browser.wait_for_status('ended', 'the end of the linked game', 10)
    browser.key('Escape', False)

    # A link refused, however long, is said so; the default level is played instead.
    page, code = link.split('#', 1)
    middle = len(code) // 2
    for bad, says in ((code[:middle], 'cut short'),
                      (code[:middle] + ('B' if code[middle] == 'A' else 'A') + code[middle + 1:], 'garbled'),
                      ('A' * 1_500_000, 'too long')):
        browser.call('Page.navigate', url='about:blank')
        browser.call('Page.navigate', url=page + '#' + bad)
        browser.wait_for(play_ready, 30, f'Play after a {says} link')
        if says not in browser.status() or 'default level instead' not in browser.status():
            raise Failure(f'a {says} link is not said to be refused, the default level played: {browser.status()!r}')
        if '#' in browser.evaluate('location.href'):
            raise Failure(f'a {says} link is left in the address')
    start_game(browser)
    leave_title(browser)
    browser.key('Escape', True)
    browser.wait_for_status('ended', 'the end of the default level after a refused link', 10)
    browser.key('Escape', False)
    browser.call('Page.navigate', url=url)
    browser.wait_for(play_ready, 30, 'the page without a link')


# The editor's window in the page's 640 x 480 canvas: its view of the level
# on top, the palette's cells (the platforms, then the enemies) below the
# status lines.
editor_view_rows = 300
palette_y = 411
first_enemy_cell = 5


# The editor's view of the level, as a short fingerprint of its pixels.
view_fingerprint = (f"(() => {{ const d = Module.canvas.getContext('2d').getImageData(0, 0, 640, {editor_view_rows}).data;"
                    " let h = 0; for (let i = 0; i < d.length; i++) h = (h * 31 + d[i]) | 0; return h; })()")


def view_picture(browser):
    """The view with the mouse away from it: no outline where a click would place."""
    move_mouse(browser, 5, 470)
    return browser.evaluate(view_fingerprint)


def move_mouse(browser, x, y):
    px, py = browser.evaluate(f'(() => {{ const r = Module.canvas.getBoundingClientRect();'
                              f' return [r.left + ({x} + 0.5) * r.width / 640, r.top + ({y} + 0.5) * r.height / 480]; }})()')
    browser.call('Input.dispatchMouseEvent', type='mouseMoved', x=px, y=py)
    time.sleep(0.2)
    return px, py


def canvas_click(browser, x, y, shift=False):
    """A left click on the canvas's own pixel (x, y), wherever the page scaled it."""
    px, py = move_mouse(browser, x, y)
    if shift:
        browser.key('Shift', True)
    for kind in ('mousePressed', 'mouseReleased'):
        browser.call('Input.dispatchMouseEvent', type=kind, x=px, y=py, button='left', clickCount=1)
    if shift:
        browser.key('Shift', False)
    time.sleep(0.3)


def ctrl(browser, name):
    browser.key('Control', True)
    browser.tap(name)
    browser.key('Control', False)
    time.sleep(0.3)


def edited_level(browser, url, out):
    """The page's editor: a platform and an enemy placed, undone and
    redone, the level tried in the game and the editor back as it was, its
    history too; saved, it is the level played and downloaded (edited.map,
    for web/browser_e2e.sh to read)."""
    open_game_page(browser, url)
    browser.evaluate("document.getElementById('edit_level').click(); true")
    browser.wait_for_status('Editing your level', 'the editor on the page')
    time.sleep(0.5)
    empty = view_picture(browser)
    canvas_click(browser, 22, palette_y)  # platform 1
    canvas_click(browser, 300, 80, shift=True)
    canvas_click(browser, first_enemy_cell * 44 + 22, palette_y)
    canvas_click(browser, 420, 120, shift=True)
    browser.screenshot(os.path.join(out, 'editor.png'))
    if 'not saved yet' not in browser.status():
        raise Failure(f'the page does not tell of the unsaved level: {browser.status()!r}')
    # Undone things take their selection along: from here on nothing is framed.
    ctrl(browser, 'z')
    with_platform = view_picture(browser)
    ctrl(browser, 'z')
    if view_picture(browser) != empty:
        raise Failure('two undos did not bring the level back as it was')
    ctrl(browser, 'y')
    if view_picture(browser) != with_platform:
        raise Failure('redo did not bring the platform back')
    ctrl(browser, 'y')
    with_both = view_picture(browser)
    if len({empty, with_platform, with_both}) != 3:
        raise Failure('the platform and the enemy placed did not show in the editor\'s view')

    presented = browser.evaluate(frames_presented)
    browser.tap('p')
    browser.wait_for(frames_presented + f' > {presented + 10}', 30, 'the game\'s title in Try it')
    leave_title(browser)
    time.sleep(1)
    browser.screenshot(os.path.join(out, 'tried.png'))
    browser.key('Escape', True)
    browser.wait_for(f'{view_fingerprint} === {with_both}', 15, 'the editor back after Try it, showing the level as it was')
    browser.key('Escape', False)
    ctrl(browser, 'z')
    if view_picture(browser) != with_platform:
        raise Failure('after Try it, undo did not take the enemy away: the history was lost')
    ctrl(browser, 'y')
    # A second Try it plays on as the first did: the Escape that ended the first is no longer held.
    presented = browser.evaluate(frames_presented)
    browser.tap('p')
    browser.wait_for(frames_presented + f' > {presented + 10}', 30, 'the game\'s title in the second Try it')
    leave_title(browser)
    time.sleep(1)
    if browser.evaluate(f'{view_fingerprint} === {with_both}'):
        raise Failure('the second Try it ended at once: the game kept state from the first')
    browser.key('Escape', True)
    browser.wait_for(f'{view_fingerprint} === {with_both}', 15, 'the editor back after the second Try it')
    browser.key('Escape', False)

    ctrl(browser, 's')
    browser.wait_for_status('saved', 'the edited level saved')
    browser.tap('Escape')
    browser.wait_for_status('your level is played', 'the editor closed')
    downloads = os.path.join(out, 'downloads')
    os.makedirs(downloads, exist_ok=True)
    browser.call('Browser.setDownloadBehavior', session=False, behavior='allow', downloadPath=os.path.abspath(downloads))
    browser.evaluate("document.getElementById('download_level').click(); true")
    downloaded = os.path.join(downloads, 'level-made-here.map')
    deadline = time.monotonic() + 10
    while not (os.path.exists(downloaded) and os.path.getsize(downloaded) == os.path.getsize(os.path.join(out, 'level_size'))):
        if time.monotonic() > deadline:
            raise Failure(f'no download of the edited level in {downloads}: {os.listdir(downloads)}')
        time.sleep(0.1)
    shutil.move(downloaded, os.path.join(out, 'edited.map'))
    # Kept for the next visit, and played then.
    open_game_page(browser, url)
    if 'level-made-here.map' not in browser.evaluate("document.getElementById('level_note').textContent"):
        raise Failure('the edited level is not the one played on the next visit')
    browser.evaluate("document.getElementById('default_level').click(); true")
    time.sleep(0.5)
    browser.wait_for(play_ready, 30, 'the page again after Default level')


def canvas_changes(browser, hold, seconds=0.6):
    """Pixels of the canvas that differ after holding key `hold` (or calling
    hold(True), then hold(False)) a while."""
    press = hold if callable(hold) else functools.partial(browser.key, hold)
    snap = "Array.from(Module.canvas.getContext('2d').getImageData(0, 0, Module.canvas.width, Module.canvas.height).data)"
    browser.evaluate(f'window.before = {snap}; true')
    press(True)
    time.sleep(seconds)
    press(False)
    time.sleep(0.3)
    return browser.evaluate(f'(() => {{ const now = {snap}; let n = 0;'
                            ' for (let i = 0; i < now.length; i += 4) n += now[i] !== before[i] || now[i + 1] !== before[i + 1] || now[i + 2] !== before[i + 2];'
                            ' return n; })()')


def kept_level_and_keys(browser, url, level, out):
    """A level picked and keys changed on the page are what the game plays
    with after a reload."""
    pick_level(browser, url, level)
    browser.evaluate("document.getElementById('change_keys').click(); true")
    for name, refusal in (('Escape', 'Not Escape'), ('F5', 'Not F5'), ('Tab', 'Not Tab'), ('d', None), ('d', 'taken'),
                          ('a', None), ('w', None)):
        browser.tap(name)
        if refusal and refusal not in browser.evaluate("document.getElementById('asking').textContent"):
            raise Failure(f'{name} was not refused with "{refusal}"')
    # The right mouse button on the game's screen, where the page's overlay lies.
    x, y = browser.evaluate("(() => { const r = Module.canvas.getBoundingClientRect(); return [r.left + 20, r.top + 20]; })()")
    for kind in ('mousePressed', 'mouseReleased'):
        browser.call('Input.dispatchMouseEvent', type=kind, x=x, y=y, button='right', clickCount=1)
    browser.wait_for_status('Keys saved', 'the keys saved')
    open_game_page(browser, url)
    shown = browser.evaluate("['right', 'left', 'jump', 'fire'].map(a => document.getElementById('key_' + a).textContent)")
    if shown != ['D', 'A', 'W', 'Right button']:
        raise Failure(f'after a reload the page shows the keys {shown}, not D, A, W, Right button')
    if 'is played' not in browser.evaluate("document.getElementById('level_note').textContent"):
        raise Failure('after a reload the page has forgotten the picked level')
    start_game(browser)
    leave_title(browser)
    time.sleep(2)  # the fall onto the level's ground
    browser.screenshot(os.path.join(out, 'level.png'))
    if canvas_changes(browser, 'Right') != 0:
        raise Failure('the arrow still walks after the keys were changed')
    if canvas_changes(browser, 'd') < 1000:
        raise Failure('the new key for walking right does not walk')
    browser.key('Escape', True)
    browser.wait_for_status('ended', 'the end of the game', 10)
    browser.key('Escape', False)
    # Back to the defaults for what follows.
    browser.evaluate("document.getElementById('default_keys').click(); true")
    browser.wait_for(play_ready, 30, 'the page again after Default keys')


# A pad of the browser's standard mapping, as the Gamepad API gives it: not
# listed until test_pad_plugged, as Chromium lists a pad only after its first press.
fake_pad = """
window.test_pad = {id: 'test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 0,
                   axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false, value: 0}))};
window.test_pad_plugged = false;
navigator.getGamepads = () => [window.test_pad_plugged ? window.test_pad : null, null, null, null];
"""
# The page's own mapping; jump and fire as the test gives them on the key page.
pad_buttons = {'jump': 0, 'fire': 2, 'back': 8, 'start': 9, 'right': 15}
pad_buttons_given = {'jump': 1, 'fire': 3}


def pad_button(browser, name, down, buttons=pad_buttons):
    browser.evaluate(f'test_pad.buttons[{buttons[name]}] = {{pressed: {str(down).lower()}, value: {int(down)}}}; true')


def pad_press(browser, button):
    for down in (True, False):
        browser.evaluate(f'test_pad.buttons[{button}] = {{pressed: {str(down).lower()}, value: {int(down)}}}; true')
        browser.evaluate('new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => done(true))))', wait=True)


def pad_stick(browser, x):
    browser.evaluate(f'test_pad.axes[0] = {x}; true')


def pad(browser, url, level):
    """A standard pad that shows only after Play leaves the title with Start,
    walks by its d-pad and its stick, jumps, fires, and ends the game with
    Back and Start, with the page's own mapping and with the jump and fire
    buttons given on the key page (a button given twice refused)."""
    with browser.before_page(fake_pad):
        open_game_page(browser, url)
        browser.evaluate("test_pad_plugged = true; document.getElementById('change_pad').click(); true")
        for button, refused in ((1, False), (1, True), (3, False), (9, False), (8, False)):
            pad_press(browser, button)
            if refused and 'taken already' not in browser.evaluate("document.getElementById('asking').textContent"):
                raise Failure(f'the pad button {button}, given twice, was not refused')
        browser.wait_for_status('Pad buttons saved', 'the pad buttons saved')
        browser.evaluate('test_pad_plugged = false')
        pick_level(browser, url, level)
        start_game(browser)
        browser.evaluate('test_pad_plugged = true')
        pad_button(browser, 'start', True)
        browser.wait_for(health_bar_shown, 10, 'the health bar after the pad\'s Start')
        pad_button(browser, 'start', False)
        time.sleep(2)  # the fall onto the level's ground
        for what, hold in (('its d-pad right', lambda down: pad_button(browser, 'right', down)),
                           ('its stick left', lambda down: pad_stick(browser, -1 if down else 0)),
                           ('its jump button', lambda down: pad_button(browser, 'jump', down, pad_buttons_given)),
                           ('its fire button', lambda down: pad_button(browser, 'fire', down, pad_buttons_given))):
            changed = canvas_changes(browser, hold)
            if changed < 200:
                raise Failure(f'the pad\'s {what} changed only {changed} pixels of the game')
        pad_button(browser, 'back', True)
        pad_button(browser, 'start', True)
        browser.wait_for_status('ended', 'the end of the game after the pad\'s Back and Start', 10)
        pad_button(browser, 'back', False)
        pad_button(browser, 'start', False)
        browser.evaluate("document.getElementById('default_keys').click(); true")
        browser.wait_for(play_ready, 30, 'the page again after Default keys')


def game_over(browser, url, level, out):
    pick_level(browser, url, level)
    start_game(browser)
    leave_title(browser)
    time.sleep(2)
    browser.screenshot(os.path.join(out, 'game_over.png'))


def scaled(browser, url, out):
    """The title at each window size, as shown and as the canvas holds it."""
    for width, height, ratio in window_sizes:
        browser.window(width, height, ratio)
        open_game_page(browser, url)
        start_game(browser)
        time.sleep(0.5)
        box = browser.evaluate('(() => { const r = Module.canvas.getBoundingClientRect();'
                               ' return [r.left, r.top, r.right, r.bottom]; })()')
        if box[0] < 0 or box[1] < 0 or box[2] > width or box[3] > height:
            raise Failure(f'at {width}x{height} the canvas ({box}) does not fit the window')
        name = f'{width}x{height}'
        shot = browser.call('Page.captureScreenshot', format='png', clip={
            'x': box[0], 'y': box[1], 'width': box[2] - box[0], 'height': box[3] - box[1], 'scale': 1})
        with open(os.path.join(out, f'screen-{name}.png'), 'wb') as picture:
            picture.write(base64.b64decode(shot['data']))
        pixels = browser.evaluate("Module.canvas.toDataURL('image/png')").split(',', 1)[1]
        with open(os.path.join(out, f'canvas-{name}.png'), 'wb') as picture:
            picture.write(base64.b64decode(pixels))
    browser.window(window_width, window_height)
    # Full screen, started by a click as a player's would be.
    open_game_page(browser, url)
    browser.click('#full_screen')
    browser.wait_for('document.fullscreenElement === document.getElementById("stage")', 5, 'full screen')
    browser.evaluate('document.exitFullscreen().then(() => true)', wait=True)


def hold_for_frames(browser, press, release, frames):
    start = browser.evaluate(frames_presented)
    press()
    # Waited for in the page, so the release comes within the frame.
    browser.evaluate(f'new Promise(done => {{ const check = setInterval(() => {{ if ({frames_presented} >= {start + frames})'
                     ' { clearInterval(check); done(true); } }, 1); })', wait=True)
    release()
    time.sleep(0.3)


def walked_on(browser, url, level, out, name, press, release):
    """LEVEL played from its title to standing, walked on for touch_frames
    frames; the canvas then and before the walk."""
    pick_level(browser, url, level)
    start_game(browser)
    browser.touch([touch_button['space']])
    browser.wait_for(health_bar_shown, 30, 'health bar after Space touched')
    browser.touch([])
    time.sleep(2)  # the fall onto the level's ground
    browser.screenshot(os.path.join(out, 'touch-standing.png'))
    hold_for_frames(browser, press, release, touch_frames)
    browser.screenshot(os.path.join(out, name))


# Phones and tablets, upright and on their side: (width, height, device pixel ratio).
touch_layouts = [(390, 844, 3), (844, 390, 3), (768, 1024, 2), (1024, 768, 2)]
touch_selectors = ['#canvas'] + [f'#touch [data-key="{name}"]' for name in ('left', 'right', 'space', 'escape', 'jump', 'fire')]


def phone_layouts(browser, url):
    """On a touch screen upright and on its side, on the page and in full
    screen: the game and every button inside the screen, the game large
    (upright, its width; on its side, its height), and the note that turning
    the phone gives a bigger game only while upright."""
    for width, height, ratio in touch_layouts:
        browser.window(width, height, ratio)
        open_game_page(browser, url)
        upright = height > width
        for full in (False, True):
            where = f'{width}x{height}' + (' in full screen' if full else '')
            if full:
                browser.click('#full_screen')
                browser.wait_for('document.fullscreenElement === document.getElementById("stage")', 5, 'full screen')
                browser.evaluate('new Promise(done => requestAnimationFrame(() => done(true)))', wait=True)
            for selector in touch_selectors:
                left, top, right, bottom = browser.box(selector)
                if left < -0.5 or top < -0.5 or right > width + 0.5 or bottom > height + 0.5:
                    raise Failure(f'at {where} with touch, {selector} ({left}, {top}, {right}, {bottom}) is not all shown')
            left, top, right, bottom = browser.box('#canvas')
            share = (right - left) / width if upright else (bottom - top) / height
            if share < (0.8 if upright else 0.7):
                raise Failure(f'at {where} the game is only {right - left:.0f}x{bottom - top:.0f}')
            note = browser.evaluate("!document.getElementById('turn_note').hidden")
            if note != upright:
                raise Failure(f'at {where} the note on turning the phone is {"missing" if upright else "shown"}')
            if full:
                browser.evaluate('document.exitFullscreen().then(() => true)', wait=True)


def touch_screen(browser, url, level, out):
    """With a touch screen, at a phone's size: the buttons show beside the
    whole canvas; Space leaves the title by touch; holding the on-screen right
    button walks as the Right key does; firing by a second finger while
    walking; Esc ends the game."""
    browser.call('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)
    width, height = 390, 844
    browser.window(width, height, 3)
    open_game_page(browser, url)
    if not browser.evaluate(touch_bar_shown):
        raise Failure('with a touch screen the on-screen buttons do not show')
    phone_layouts(browser, url)
    browser.window(width, height, 3)
    open_game_page(browser, url)
    browser.call('Page.captureScreenshot', format='png')  # the layout settled
    shot = browser.call('Page.captureScreenshot', format='png')
    with open(os.path.join(out, 'touch-screen.png'), 'wb') as picture:
        picture.write(base64.b64decode(shot['data']))

    walked_on(browser, url, level, out, 'touch-key.png',
              lambda: browser.key('Right', True), lambda: browser.key('Right', False))
    browser.key('Escape', True)
    browser.wait_for_status('ended', 'the end of the game after Escape', 10)
    browser.key('Escape', False)
    right, fire, escape = touch_button['right'], touch_button['fire'], touch_button['escape']
    walked_on(browser, url, level, out, 'touch-walked.png',
              lambda: browser.touch([right]), lambda: browser.touch([]))

    # Two fingers: the walk goes on while the other fires and lets go.
    browser.touch([right])
    browser.touch([right, fire])
    time.sleep(0.3)
    browser.touch([right])
    browser.evaluate(f'window.firing_done = {canvas_pixels}; true')
    time.sleep(0.4)
    still_walking = browser.evaluate(f'(() => {{ const now = {canvas_pixels}; let n = 0;'
                                     ' for (let i = 0; i < now.length; i += 4) n += now[i] !== firing_done[i];'
                                     ' return n; })()')
    browser.touch([])
    if still_walking < 1000:
        raise Failure(f'the walk stopped when the firing finger let go ({still_walking} pixels changed after)')
    browser.touch([escape])
    browser.wait_for_status('ended', 'the end of the game after Esc touched', 10)
    browser.touch([])

    # The editor by touch: its own buttons show on the screen, and Close closes it.
    open_game_page(browser, url)
    browser.evaluate("document.getElementById('edit_level').click(); true")
    browser.wait_for_status('Editing your level', 'the editor on a touch screen')
    for name in ('save', 'undo', 'redo', 'try', 'close'):
        left, top, right, bottom = browser.box(f'#editor_touch [data-editor="{name}"]')
        if right <= left or left < 0 or top < 0 or right > width or bottom > height:
            raise Failure(f'on a touch screen the editor\'s {name} button ({left}, {top}, {right}, {bottom}) is not shown')
    browser.click('#editor_touch [data-editor="close"]')
    browser.wait_for_status('The editor is closed', 'the editor closed by its Close button')
    browser.call('Emulation.setTouchEmulationEnabled', enabled=False)
    browser.window(window_width, window_height)


def offline_visit(browser, page_dir):
    """A page installable by its manifest, whose second visit plays with the
    server gone: its service worker kept its files."""
    server = serve(page_dir)
    url = f'http://127.0.0.1:{server.server_address[1]}/index.html'
    open_game_page(browser, url)
    manifest = browser.call('Page.getAppManifest')
    if manifest.get('errors'):
        raise Failure(f'the page\'s manifest has errors: {manifest["errors"]}')
    kept = browser.evaluate("navigator.serviceWorker.ready.then(() => caches.open('ledgeshot-page'))"
                            ".then(cache => cache.keys()).then(keys => keys.map(k => k.url.split('/').pop()))", wait=True)
    for name in ('ledgeshot.wasm.gz', 'page.js', 'ledgeshot-512.png'):
        if name not in kept:
            raise Failure(f'the service worker did not keep {name}: it keeps {kept}')
    server.shutdown()
    server.server_close()
    browser.call('Page.navigate', url='about:blank')
    open_game_page(browser, url)
    start_game(browser)
    leave_title(browser)
    browser.key('Escape', True)
    browser.wait_for_status('ended', 'the end of a game played offline', 10)
    browser.key('Escape', False)


def page_picture(browser, url, path):
    open_game_page(browser, url)
    start_game(browser)
    leave_title(browser)
    time.sleep(1)
    browser.key('Right', True)
    browser.key('x', True)
    time.sleep(1.2)
    browser.screenshot(path, 'document.body')
    browser.key('x', False)
    browser.key('Right', False)


def editor_picture(browser, url, path):
    open_game_page(browser, url)
    browser.evaluate("document.getElementById('edit_level').click(); true")
    browser.wait_for_status('Editing your level', 'the editor on the page')
    canvas_click(browser, first_enemy_cell * 44 + 22, palette_y)
    canvas_click(browser, 440, 112, shift=True)
    browser.tap('r')  # the reach overlay
    move_mouse(browser, 200, 200)
    browser.screenshot(path, 'document.body')


def main():
    args = sys.argv[1:]
    picture = {'--page': page_picture, '--editor': editor_picture}.get(args[0] if args else None)
    page_only = picture is not None
    if page_only:
        args = args[1:]
    if len(args) != (2 if page_only else 5):
        sys.exit(__doc__.strip())
    page_dir, out = args[0], args[1]
    if not page_only:
        os.makedirs(out, exist_ok=True)
    server = serve(page_dir)
    url = f'http://127.0.0.1:{server.server_address[1]}/index.html'
    log_path = os.path.join(out, 'chromium.log') if not page_only else os.devnull
    with open(log_path, 'wb') as log:
        browser = Browser(log)
        try:
            browser.open_page()
            if page_only:
                picture(browser, url, out)
            else:
                level, lost, link = args[2], args[3], args[4]
                shutil.copyfile(level, os.path.join(out, 'level_size'))
                first_visit(browser, server, out)
                load_failures(browser, server, url, page_dir)
                play(browser, url, out)
                sound(browser, url)
                paused_and_quiet(browser, url)
                refused_levels(browser, url, page_dir, out)
                shared_level(browser, url, level, link, out)
                edited_level(browser, url, out)
                kept_level_and_keys(browser, url, level, out)
                pad(browser, url, level)
                game_over(browser, url, lost, out)
                scaled(browser, url, out)
                touch_screen(browser, url, level, out)
                offline_visit(browser, page_dir)
            if browser.errors:
                raise Failure(f'errors on the page: {browser.errors}')
        except Failure as failure:
            sys.exit(f'FAIL: {failure}')
        finally:
            browser.close()
            server.shutdown()


if __name__ == '__main__':
    main()
