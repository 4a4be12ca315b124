#!/usr/bin/env python3
"""Plays the web build in headless Chromium, driven over its DevTools
protocol on a pipe (no library needed), and leaves what it saw in a folder:
title.png, standing.png, firing.png, walked.png, fps.txt (frames a second in
a few windows of time) and, for each NAME=LEVEL.map, NAME.png: that level
picked on the page, two seconds after Space. The checks on those are
web/browser_e2e.sh's.

Usage: web/chromium.py WEB_BUILD_DIR OUT_DIR [NAME=LEVEL.map...]
       web/chromium.py --page WEB_BUILD_DIR OUT.png   (the page in play, for the docs)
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

# The keys the tests press, as a browser describes them.
keys = {
    'space': (' ', 'Space', 32),
    'Escape': ('Escape', 'Escape', 27),
    'Right': ('ArrowRight', 'ArrowRight', 39),
    'x': ('x', 'KeyX', 88),
}


class Failure(Exception):
    pass


def serve(folder):
    """A server for the build folder on a free port of 127.0.0.1."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript'}

    def log_message(self, *args):
        pass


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
        target = self.call('Target.createTarget', session=False, url='about:blank')['targetId']
        self.session = self.call('Target.attachToTarget', session=False,
                                 targetId=target, flatten=True)['sessionId']
        self.call('Runtime.enable')
        self.call('Page.enable')
        # New headless counts the browser's frame in --window-size: set the page's own.
        self.call('Emulation.setDeviceMetricsOverride', width=window_width, height=window_height,
                  deviceScaleFactor=1, mobile=False)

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

    def screenshot(self, path, element='Module.canvas'):
        box = self.evaluate(f'(() => {{ const r = {element}.getBoundingClientRect();'
                            ' return [r.left, r.top, r.width, r.height]; })()')
        shot = self.call('Page.captureScreenshot', format='png', clip={
            'x': box[0], 'y': box[1], 'width': box[2], 'height': box[3], 'scale': 1})
        with open(path, 'wb') as out:
            out.write(base64.b64decode(shot['data']))


def canvas_pixel(x, y):
    """An expression for the canvas's colour at (x, y) as '#RRGGBB'."""
    return (f"(() => {{ const p = Module.canvas.getContext('2d').getImageData({x}, {y}, 1, 1).data;"
            " return '#' + [p[0], p[1], p[2]].map(v => v.toString(16).padStart(2, '0')).join('').toUpperCase(); })()")


# The health bar's blue, which only play draws (the title has none there).
health_bar_shown = canvas_pixel(57, 100) + " === '#0000FF'"
frames_presented = 'Module.framesPresented || 0'


def start_game(browser, url, level=None):
    browser.call('Page.navigate', url=url)
    browser.wait_for("document.readyState === 'complete' && !!document.getElementById('play')"
                     " && !document.getElementById('play').disabled", 30, 'Play button')
    if level is not None:
        # The file goes in through the page's own picker, as a player's would.
        root = browser.call('DOM.getDocument')['root']['nodeId']
        picker = browser.call('DOM.querySelector', nodeId=root, selector='#level')['nodeId']
        browser.call('DOM.setFileInputFiles', files=[os.path.abspath(level)], nodeId=picker)
        browser.wait_for("document.getElementById('status').textContent.includes('will be played')",
                         10, 'the picked level taken')
    browser.evaluate("document.getElementById('play').click(); true")
    browser.wait_for(frames_presented + ' > 10', 30, 'title frames')


def leave_title(browser):
    browser.key('space', True)
    browser.wait_for(health_bar_shown, 30, 'health bar after Space')
    browser.key('space', False)


def play(browser, url, out):
    start_game(browser, url)
    time.sleep(0.5)
    browser.screenshot(os.path.join(out, 'title.png'))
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
            frames, ms = browser.evaluate(
                'new Promise(done => { const f = Module.framesPresented, t = performance.now();'
                f' setTimeout(() => done([Module.framesPresented - f, performance.now() - t]), {fps_seconds * 1000}); }})',
                wait=True)
            text.write(f'{frames * 1000 / ms:.2f}\n')

    browser.key('Escape', True)
    browser.wait_for("document.getElementById('status').textContent.includes('ended')", 10,
                     'the end of the game after Escape')
    browser.key('Escape', False)


def play_level(browser, url, level, path):
    start_game(browser, url, level)
    leave_title(browser)
    time.sleep(2)  # the fall onto the level's ground
    browser.screenshot(path)


def page_picture(browser, url, path):
    start_game(browser, url)
    leave_title(browser)
    time.sleep(1)
    browser.key('Right', True)
    browser.key('x', True)
    time.sleep(1.2)
    browser.screenshot(path, "document.querySelector('main')")
    browser.key('x', False)
    browser.key('Right', False)


def main():
    args = sys.argv[1:]
    page_only = args[:1] == ['--page']
    if page_only:
        args = args[1:]
    if len(args) < 2 or (page_only and len(args) > 2) or not all('=' in a for a in args[2:]):
        sys.exit(__doc__.strip())
    web, out = args[0], args[1]
    levels = [a.split('=', 1) for a in args[2:]]
    if not page_only:
        os.makedirs(out, exist_ok=True)
    server = serve(web)
    url = f'http://127.0.0.1:{server.server_address[1]}/index.html'
    log_path = os.path.join(out, 'chromium.log') if not page_only else os.devnull
    with open(log_path, 'wb') as log:
        browser = Browser(log)
        try:
            browser.open_page()
            if page_only:
                page_picture(browser, url, out)
            else:
                play(browser, url, out)
            for name, level in levels:
                play_level(browser, url, level, os.path.join(out, name + '.png'))
            if browser.errors:
                raise Failure(f'errors on the page: {browser.errors}')
        except Failure as failure:
            sys.exit(f'FAIL: {failure}')
        finally:
            browser.close()
            server.shutdown()


if __name__ == '__main__':
    main()
