#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the published page of the web build in headless Chromium, driven
over its DevTools protocol on a pipe (no library needed). What it can judge
in the browser it checks itself (the messages for a page opened from disk or
a file missing on the server, levels refused, keys changed and kept, the keys
given back after the game, Play again, the sound after Play, the title's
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
first visit, page-ready time), and for the touch screen at a phone's size
touch-screen.png (the page), touch-key.png and touch-walked.png (LEVEL walked
on by the Right key and by the on-screen right button).

Usage: web/chromium.py PAGE_DIR OUT_DIR LEVEL.map GAME_OVER.map LEVEL.link
       (LEVEL.link: ledgeshot-level link of LEVEL.map)
       web/chromium.py --page PAGE_DIR OUT.png   (the page in play, for the docs)
       web/chromium.py --editor PAGE_DIR OUT.png (the page's editor, for the docs)
"""
import base64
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
# screen and a phone held upright.
window_sizes = [(1920, 1080, 1), (390, 844, 3)]


class Failure(Exception):
    pass


def serve(folder):
    """A server for the page's folder on a free port of 127.0.0.1; it
    answers 404 for the names in its `missing` and counts the bytes it sent."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    server.missing = set()
    server.bytes_sent = 0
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
            self.server.bytes_sent += source.tell() - before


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
        self.call('Network.setCacheDisabled', cacheDisabled=True)  # every visit a first one
        self.window(window_width, window_height)

    def window(self, width, height, ratio=1):
        # New headless counts the browser's frame in --window-size: set the page's own.
        self.call('Emulation.setDeviceMetricsOverride', width=width, height=height,
                  deviceScaleFactor=ratio, mobile=ratio > 1)

    def click(self, selector):
        """A real click, as a user's: what only a user may start (full screen) starts."""
        x, y = self.evaluate(f'(() => {{ const r = document.querySelector("{selector}").getBoundingClientRect();'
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
        shot = self.call('Page.captureScreenshot', format='png', clip={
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
    for name in ('ledgeshot.data.gz', 'ledgeshot.wasm.gz', 'ledgeshot.js.gz'):
        server.missing = {name}
        browser.call('Page.navigate', url=url)
        browser.wait_for_status(name + ' is missing on the server', f'the message for a missing {name}')
    server.missing = set()


def first_visit(browser, server, out):
    """Bytes the server sent for one visit up to Play, and the seconds it took."""
    url = f'http://127.0.0.1:{server.server_address[1]}/index.html'
    browser.call('Page.navigate', url='about:blank')
    server.bytes_sent = 0
    readies = [open_game_page(browser, url)]
    sent = server.bytes_sent
    readies += [open_game_page(browser, url) for _ in range(2)]  # the best of three, as a busy machine only slows it
    with open(os.path.join(out, 'figures.txt'), 'w') as text:
        text.write(f'first_visit_bytes {sent}\npage_ready_seconds {min(readies):.2f}\n')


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

    page, code = link.split('#', 1)
    middle = len(code) // 2
    for bad, says in ((code[:middle], 'cut short'),
                      (code[:middle] + ('B' if code[middle] == 'A' else 'A') + code[middle + 1:], 'garbled')):
        browser.call('Page.navigate', url=page + '#' + bad)
        # Only the fragment changes, so the page reloads itself: the refusal
        # still shown from the link before must not count for this one.
        browser.wait_for_status(says, f'the refusal of a {says} link saying so', 30)
        if 'nothing is played' not in browser.status():
            raise Failure(f'a {says} link is not said to play nothing: {browser.status()!r}')
        if browser.evaluate("document.getElementById('play').disabled") is not True:
            raise Failure(f'a {says} link leaves Play to press')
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
    """Pixels of the canvas that differ after holding key `hold` a while."""
    snap = "Array.from(Module.canvas.getContext('2d').getImageData(0, 0, Module.canvas.width, Module.canvas.height).data)"
    browser.evaluate(f'window.before = {snap}; true')
    browser.key(hold, True)
    time.sleep(seconds)
    browser.key(hold, False)
    time.sleep(0.3)
    return browser.evaluate(f'(() => {{ const now = {snap}; let n = 0;'
                            ' for (let i = 0; i < now.length; i += 4) n += now[i] !== before[i] || now[i + 1] !== before[i + 1] || now[i + 2] !== before[i + 2];'
                            ' return n; })()')


def kept_level_and_keys(browser, url, level, out):
    """A level picked and keys changed on the page are what the game plays
    with after a reload."""
    pick_level(browser, url, level)
    browser.evaluate("document.getElementById('change_keys').click(); true")
    for name, refusal in (('Escape', 'Not Escape'), ('d', None), ('d', 'taken'), ('a', None), ('w', None), ('s', None)):
        browser.tap(name)
        if refusal and refusal not in browser.evaluate("document.getElementById('asking').textContent"):
            raise Failure(f'{name} was not refused with "{refusal}"')
    browser.wait_for_status('Keys saved', 'the keys saved')
    open_game_page(browser, url)
    shown = browser.evaluate("['right', 'left', 'jump', 'fire'].map(a => document.getElementById('key_' + a).textContent)")
    if shown != ['D', 'A', 'W', 'S']:
        raise Failure(f'after a reload the page shows the keys {shown}, not D, A, W, S')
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
    for selector in ['#canvas'] + [f'#touch [data-key="{name}"]' for name in ('left', 'right', 'space', 'escape', 'jump', 'fire')]:
        left, top, right, bottom = browser.box(selector)
        if left < 0 or top < 0 or right > width or bottom > height:
            raise Failure(f'at {width}x{height} with touch, {selector} ({left}, {top}, {right}, {bottom}) is not all shown')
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
    browser.call('Emulation.setTouchEmulationEnabled', enabled=False)
    browser.window(window_width, window_height)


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
                refused_levels(browser, url, page_dir, out)
                shared_level(browser, url, level, link, out)
                edited_level(browser, url, out)
                kept_level_and_keys(browser, url, level, out)
                game_over(browser, url, lost, out)
                scaled(browser, url, out)
                touch_screen(browser, url, level, out)
            if browser.errors:
                raise Failure(f'errors on the page: {browser.errors}')
        except Failure as failure:
            sys.exit(f'FAIL: {failure}')
        finally:
            browser.close()
            server.shutdown()


if __name__ == '__main__':
    main()
