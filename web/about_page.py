#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The README as a page of the web build, for the page's link to the project.
Usage: web/about_page.py README.md OUT.html"""
import sys

import markdown

readme, out = sys.argv[1:3]
with open(readme, encoding='utf-8') as text:
    body = markdown.markdown(text.read(), extensions=['tables', 'fenced_code'])
with open(out, 'w', encoding='utf-8') as page:
    page.write('<!doctype html>\n<html lang="en"><head><meta charset="utf-8">'
               '<meta name="viewport" content="width=device-width, initial-scale=1">'
               '<link rel="icon" href="data:,"><title>Ledgeshot: the project</title>'
               '<style>body { max-width: 46em; margin: 0 auto; padding: 16px; font: 15px/1.5 sans-serif; }'
               ' img { max-width: 100%; } pre { background: #eee; padding: 6px; overflow-x: auto; }'
               ' td, th { padding: 1px 10px 1px 0; text-align: left; }</style></head>\n<body>\n'
               '<p><a href="index.html">Back to the game</a></p>\n<main>\n')
    # The README's pictures live in the source tree, not beside the page. A
    # block of code wider than the page scrolls, by keyboard too.
    page.write(body.replace('src="docs/', 'data-src="docs/').replace('<img ', '<img hidden ')
               .replace('<pre>', '<pre tabindex="0">'))
    page.write('\n</main>\n</body></html>\n')
