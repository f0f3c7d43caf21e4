#!/usr/bin/env python3
"""Checks a written site as validators and a browser see it.

Every page must declare the document type of its build mode (XHTML pages after an XML
declaration naming the page's charset) and name in its meta element a charset its bytes decode
in, which `file -i` does not contradict; onsgmls (with the W3C catalog)
for the SGML modes or `xmllint --valid` (with the W3C XML catalog) for XHTML, the Nu Html
Checker and `node --check` may report only what the mode's allow-list names, and an allow-list
row that matched nothing fails too (unless the site is --partial, of some element kinds only),
so the list stays as short as the full fixture allows; feeds must be well-formed XML and
playlists valid XSPF. In headless Chromium every page must render in its mode's compatibility
mode (quirks for modes 0 and 1, standards for the CSS modes) without a script error, the cells
of a table-layout page must sit on the grid that their own widths and heights make, a touched
navigation index must show its list for five seconds, and every relative href and src must
name a file of the site. With --pictures, each page's screenshot is compared with the
canvas's picture of it (PAGE.canvas.png beside the page): at most 0.5 % of the pixels outside
text cells (or the positioned elements that show text) may differ by more than 24 in a
channel, and in a text box the ink's bounds may move by at most 3 pixels. A size in points
may be a fraction of a pixel, which the browser keeps and the canvas rounds to whole pixels as
the system's fonts do: there the canvas's ink is first scaled about its top left corner by
the browser's size over the rounded one.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import urllib.parse

DOCTYPES = {
    0: '<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2 Final//EN">',
    1: '<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">',
    2: '<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" '
       '"http://www.w3.org/TR/html4/loose.dtd">',
    4: '<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" '
       '"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">',
}
# Modes whose pages are SGML, checked by onsgmls; the others are XML, checked by xmllint.
SGML_MODES = (0, 1, 2)
COMPAT_MODES = {0: 'BackCompat', 1: 'BackCompat', 2: 'CSS1Compat', 4: 'CSS1Compat'}
PICTURE_DIFFERENCE = 24
TEXT_INK_SLACK = 3
HERE = os.path.dirname(os.path.abspath(__file__))


class Findings:
    def __init__(self, allow_file):
        self.rows = []
        with open(allow_file, encoding='utf-8') as f:
            for line in f:
                if not line.strip() or line.startswith('#'):
                    continue
                tool, pattern, step = line.rstrip('\n').split('\t')
                self.rows.append({'tool': tool, 'pattern': re.compile(pattern), 'step': step,
                                  'used': 0})
        self.failures = []

    def report(self, tool, message):
        for row in self.rows:
            if row['tool'] == tool and row['pattern'].search(message):
                row['used'] += 1
                return
        self.failures.append(f'{tool}: {message}')

    def fail(self, message):
        self.failures.append(message)

    def unused_rows(self):
        return [f"{r['tool']}\t{r['pattern'].pattern}\t{r['step']}" for r in self.rows
                if not r['used']]


def run(argv, env=None):
    done = subprocess.run(argv, capture_output=True, text=True, env=env)
    return done.returncode, done.stdout + done.stderr


def site_files(folder, suffixes):
    found = []
    for root, _, names in os.walk(folder):
        found += [os.path.join(root, n) for n in sorted(names) if n.lower().endswith(suffixes)]
    return sorted(found)


XML_DECLARATION = re.compile(r'<\?xml version="1\.0" encoding="([^"]+)"\?>$')
META_CHARSET = re.compile(rb'<meta http-equiv="Content-Type" content="text/html; charset=([^"]+)"')
# The codecs of the charsets browsers know by these names, and what `file -i` may call them.
CHARSETS = {
    'windows-1252': ('cp1252', ('us-ascii', 'iso-8859-1', 'unknown-8bit')),
    'shift_jis': ('cp932', ('us-ascii', 'unknown-8bit', 'iso-8859-1')),
    'euc-kr': ('cp949', ('us-ascii', 'unknown-8bit', 'iso-8859-1')),
    'gbk': ('gbk', ('us-ascii', 'unknown-8bit', 'iso-8859-1')),
    'utf-8': ('utf-8', ('us-ascii', 'utf-8')),
}


def check_doctypes(pages, mode, findings):
    for page in pages:
        with open(page, encoding='latin-1') as f:
            first = f.readline().rstrip('\n')
            if mode == 4:
                declared = XML_DECLARATION.match(first)
                if not declared:
                    findings.fail(f'{page}: no XML declaration with an encoding: {first!r}')
                first = f.readline().rstrip('\n')
        if first != DOCTYPES[mode]:
            findings.fail(f'{page}: starts with {first!r}')


def check_charsets(pages, mode, findings):
    """The charset a page names is one its bytes decode in, and the XML declaration's."""
    for page in pages:
        with open(page, 'rb') as f:
            data = f.read()
        meta = META_CHARSET.search(data)
        if not meta:
            findings.fail(f'{page}: names no charset')
            continue
        charset = meta.group(1).decode('ascii', 'replace')
        known = CHARSETS.get(charset.lower())
        if not known:
            findings.fail(f'{page}: names the charset {charset!r}, which no check knows')
            continue
        try:
            data.decode(known[0])
        except UnicodeDecodeError as error:
            findings.fail(f'{page}: its bytes are not {charset}: {error}')
        if mode == 4:
            declared = XML_DECLARATION.match(data.split(b'\n', 1)[0].decode('latin-1'))
            if declared and declared.group(1) != charset:
                findings.fail(f'{page}: declared {declared.group(1)} as XML, {charset} as HTML')
        _, out = run(['file', '-b', '--mime-encoding', page])
        if out.strip() not in known[1]:
            findings.fail(f'{page}: file -i says {out.strip()}, the page says {charset}')


def page_charset_codec(data):
    meta = META_CHARSET.search(data)
    known = CHARSETS.get(meta.group(1).decode('ascii', 'replace').lower()) if meta else None
    return known[0] if known else 'cp1252'


def utf8_copies(files, work, codec=None):
    """Each page as a browser reads it, decoded in the charset it names (a style sheet in its
    pages' charset), written as UTF-8: onsgmls knows no windows-1252 and the Nu Html Checker
    reads every file as UTF-8."""
    copies = []
    for n, name in enumerate(files):
        with open(name, 'rb') as f:
            data = f.read()
        copy = os.path.join(work, f'{n:03d}_' + os.path.basename(name))
        with open(copy, 'w', encoding='utf-8') as f:
            f.write(data.decode(codec or page_charset_codec(data), 'replace'))
        copies.append(copy)
    return copies


def check_onsgmls(pages, findings, catalog):
    env = dict(os.environ, SGML_CATALOG_FILES=catalog, SP_CHARSET_FIXED='YES', SP_ENCODING='utf-8')
    for page in pages:
        _, out = run(['onsgmls', '-s', '-E0', page], env)
        for line in out.splitlines():
            match = re.match(r'onsgmls:[^:]*:\d+:\d+:[A-Z]: (.*)', line)
            findings.report('onsgmls', match.group(1) if match else line)


def check_xhtml(pages, findings, catalog):
    env = dict(os.environ, XML_CATALOG_FILES=catalog)
    for page in pages:
        code, out = run(['xmllint', '--noout', '--valid', '--nonet', page], env)
        if code != 0:
            for line in out.splitlines():
                if line.startswith(page):
                    findings.report('xmllint', line[len(page):].lstrip(':0123456789 '))


def vnu_command(java, vnu_jar):
    # Without the performance data file, whose warning about another process holding it would
    # otherwise land in the report the checks read.
    return [java, '-XX:-UsePerfData', '-jar', vnu_jar]


def check_vnu(files, findings, java, vnu_jar):
    if not files:
        return
    _, out = run(vnu_command(java, vnu_jar) + ['--also-check-css', '--format', 'json'] + files)
    try:
        messages = json.loads(out)['messages']
    except (ValueError, KeyError):
        findings.fail(f'vnu gave no report: {out[:500]}')
        return
    for m in messages:
        findings.report('vnu', m.get('message', ''))


def check_scripts(scripts, findings, node):
    for script in scripts:
        code, out = run([node, '--check', script])
        if code != 0:
            findings.report('node', out.strip().splitlines()[-1] if out.strip() else script)


def check_xml(files, findings):
    schema = os.path.join(HERE, 'xspf.rng')
    for xml in files:
        with open(xml, encoding='latin-1') as f:
            text = f.read()
        argv = ['xmllint', '--noout']
        if '<playlist' in text:
            argv += ['--relaxng', schema]
        code, out = run(argv + [xml])
        if code != 0:
            for line in out.splitlines():
                if 'validates' not in line:
                    findings.report('xmllint', line)


BROWSER_PROBE = """
const table = document.querySelector('table');
const layout = table ? [...table.querySelectorAll(':scope > tbody > tr > td')] : [];
const cells = layout.map(td => {
  const r = td.getBoundingClientRect();
  return {left: r.left, top: r.top, right: r.right, bottom: r.bottom,
          width: td.getAttribute('width'), height: td.getAttribute('height'),
          text: td.querySelector('font, p, marquee, blink, a') !== null &&
                td.innerText.trim() !== ''};
});
// The positioned elements that show a text: by identifier in the CSS modes, the divisions of
// DHTML pages.
const texts = [...document.querySelectorAll('[id^=e], div[style*="position:absolute"]')].filter(
  e => !['INPUT', 'SELECT', 'TEXTAREA', 'IMG', 'EMBED'].includes(e.tagName) &&
       e.innerText.trim() !== '').map(e => {
  const r = e.getBoundingClientRect();
  return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, text: true,
          font_size: parseFloat(getComputedStyle(e).fontSize)};
});
const links = [...document.querySelectorAll('[href], [src]')].map(
  e => e.getAttribute('href') || e.getAttribute('src'));
const box = table ? table.getBoundingClientRect() : null;
return {mode: document.compatMode, cells: cells, texts: texts, links: links,
        table: box && {left: box.left, top: box.top, width: box.width, height: box.height,
                       w: table.getAttribute('width'), h: table.getAttribute('height')}};
"""


def grid_findings(probe, page):
    problems = []
    table = probe['table']
    if table and table['w'] and round(table['width']) != int(table['w']):
        problems.append(f'{page}: table is {table["width"]} wide, not {table["w"]}')
    columns = {0.0}
    rows = {0.0}
    for c in probe['cells']:
        if c['width']:
            columns.add(c['left'] - table['left'] + int(c['width']))
        if c['height']:
            rows.add(c['top'] - table['top'] + int(c['height']))
    for c in probe['cells']:
        if c['right'] <= c['left'] or c['bottom'] <= c['top']:
            continue
        for x in (c['left'] - table['left'], c['right'] - table['left']):
            if not any(abs(x - e) < 0.01 for e in columns):
                problems.append(f'{page}: a cell edge at x {x} is off the grid {sorted(columns)}')
        for y in (c['top'] - table['top'], c['bottom'] - table['top']):
            if not any(abs(y - e) < 0.01 for e in rows):
                problems.append(f'{page}: a cell edge at y {y} is off the grid {sorted(rows)}')
    return problems


def link_findings(probe, page, folder):
    problems = []
    for link in probe['links']:
        parts = urllib.parse.urlsplit(link)
        if parts.scheme or link.startswith(('#', 'javascript:', 'mailto:')) or not parts.path:
            continue
        path = os.path.normpath(os.path.join(os.path.dirname(page),
                                             urllib.parse.unquote(parts.path)))
        if not path.startswith(os.path.abspath(folder)) or not os.path.isfile(path):
            problems.append(f'{page}: {link} is no file of the site')
    return problems


def browser_flags():
    # Chromium refuses to start as root with its sandbox; other users keep it.
    flags = ['--headless', '--disable-gpu']
    if hasattr(os, 'geteuid') and os.geteuid() == 0:
        flags.append('--no-sandbox')
    return flags


def open_browser(chromedriver, extra_arguments=()):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    for argument in browser_flags() + ['--hide-scrollbars', '--force-device-scale-factor=1'] + \
            list(extra_arguments):
        options.add_argument(argument)
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    return webdriver.Chrome(service=Service(chromedriver), options=options)


INDEX_TRIGGER = """
document.querySelector('a[onmouseover]').dispatchEvent(new MouseEvent('mouseover'));
return document.getElementById('Idx').style.top;
"""
INDEX_SHOWN, INDEX_HIDDEN, INDEX_SHOW_MS = '24px', '-32743px', 5000


def index_findings(driver, page):
    """Touching the trigger shows the list for five seconds of the page's virtual time."""
    import time
    driver.execute_cdp_cmd('Emulation.setVirtualTimePolicy', {'policy': 'pause'})
    shown = driver.execute_script(INDEX_TRIGGER)
    if shown != INDEX_SHOWN:
        return [f'{page}: the touched index sits at {shown!r}, not {INDEX_SHOWN}']
    top = shown
    driver.execute_cdp_cmd('Emulation.setVirtualTimePolicy',
                           {'policy': 'advance', 'budget': INDEX_SHOW_MS - 100})
    early = driver.execute_script("return document.getElementById('Idx').style.top;")
    driver.execute_cdp_cmd('Emulation.setVirtualTimePolicy', {'policy': 'advance', 'budget': 200})
    for _ in range(50):
        top = driver.execute_script("return document.getElementById('Idx').style.top;")
        if top == INDEX_HIDDEN:
            break
        time.sleep(0.05)
    problems = []
    if early != INDEX_SHOWN:
        problems.append(f'{page}: the index left before five seconds ({early!r})')
    if top != INDEX_HIDDEN:
        problems.append(f'{page}: five seconds on, the index sits at {top!r}, not {INDEX_HIDDEN}')
    return problems


def check_in_browser(pages, folder, findings, chromedriver, mode):
    probes = {}
    driver = open_browser(chromedriver)
    try:
        for page in pages:
            driver.get('file://' + page)
            probe = driver.execute_script(BROWSER_PROBE)
            probes[page] = probe
            if probe['mode'] != COMPAT_MODES[mode]:
                findings.fail(f'{page}: rendered in {probe["mode"]}')
            for entry in driver.get_log('browser'):
                if entry['level'] == 'SEVERE':
                    findings.fail(f'{page}: script error {entry["message"]}')
            # Only table-layout pages are one layout table on a grid.
            grid = grid_findings(probe, page) if mode == 0 else []
            index = index_findings(driver, page) if page.endswith('_idx.htm') else []
            for problem in grid + index + link_findings(probe, page, folder):
                findings.fail(problem)
    finally:
        driver.quit()
    return probes


def ink_box(picture, box, background):
    left, top, right, bottom = box
    found = None
    for y in range(top, bottom):
        for x in range(left, right):
            if differs(picture.getpixel((x, y)), background):
                found = (x, y, x, y) if not found else (min(found[0], x), min(found[1], y),
                                                        max(found[2], x), max(found[3], y))
    return found


def differs(a, b):
    return any(abs(a[i] - b[i]) > PICTURE_DIFFERENCE for i in range(3))


def size_rounding_scale(font_size):
    """The browser's font size over the whole pixels the canvas draws it in."""
    if not font_size or font_size < 1:
        return 1.0
    return font_size / int(font_size + 0.5)


def check_pictures(pages, probes, findings, chromium, unpictured):
    from PIL import Image
    for page in pages:
        if os.path.basename(page) in unpictured:
            continue
        canvas_path = os.path.splitext(page)[0] + '.canvas.png'
        if not os.path.isfile(canvas_path):
            findings.fail(f'{page}: no canvas picture {canvas_path}')
            continue
        canvas = Image.open(canvas_path).convert('RGB')
        width, height = canvas.size
        with tempfile.TemporaryDirectory() as work:
            shot = os.path.join(work, 'shot.png')
            run([chromium] + browser_flags() + ['--hide-scrollbars',
                 '--force-device-scale-factor=1', f'--window-size={width},{height}',
                 f'--user-data-dir={work}/profile', f'--screenshot={shot}', 'file://' + page])
            if not os.path.isfile(shot):
                findings.fail(f'{page}: no screenshot')
                continue
            browser = Image.open(shot).convert('RGB')
        text_boxes = [(int(c['left']), int(c['top']), int(c['right']), int(c['bottom']))
                      for c in probes[page]['cells'] + probes[page]['texts'] if c['text']]
        text_scales = [size_rounding_scale(c.get('font_size'))
                       for c in probes[page]['cells'] + probes[page]['texts'] if c['text']]
        inside = set()
        for l, t, r, b in text_boxes:
            inside.update((x, y) for y in range(max(t, 0), min(b, height))
                          for x in range(max(l, 0), min(r, width)))
        outside = different = 0
        cp, bp = canvas.load(), browser.load()
        for y in range(height):
            for x in range(width):
                if (x, y) in inside:
                    continue
                outside += 1
                different += differs(cp[x, y], bp[x, y])
        if different * 200 > outside:
            findings.fail(f'{page}: {different} of {outside} pixels outside texts differ')
        for box, scale in zip(text_boxes, text_scales):
            clipped = (max(box[0], 0), max(box[1], 0), min(box[2], width), min(box[3], height))
            background = cp[clipped[0], clipped[1]] if clipped[2] > clipped[0] else (255,) * 3
            a, b = ink_box(canvas, clipped, background), ink_box(browser, clipped, background)
            if not a or not b:
                findings.fail(f'{page}: the text cell {box} shows no ink on one side ({a}, {b})')
                continue
            a = (a[0], a[1], a[0] + (a[2] - a[0]) * scale, a[1] + (a[3] - a[1]) * scale)
            if max(abs(a[i] - b[i]) for i in range(4)) > TEXT_INK_SLACK:
                findings.fail(f'{page}: the text ink {b} is not where the canvas has it {a}')


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('folder')
    parser.add_argument('--mode', type=int, default=0)
    parser.add_argument('--catalog', required=True)
    parser.add_argument('--xml-catalog', default='')
    parser.add_argument('--java', required=True)
    parser.add_argument('--vnu', required=True)
    parser.add_argument('--node', required=True)
    parser.add_argument('--chromium', required=True)
    parser.add_argument('--chromedriver', required=True)
    parser.add_argument('--pictures', action='store_true')
    parser.add_argument('--no-picture', action='append', default=[],
                        help='a page whose canvas shows what a browser cannot compare')
    parser.add_argument('--partial', action='store_true',
                        help='a site of some element kinds only: unused rows do not fail')
    args = parser.parse_args()
    folder = os.path.abspath(args.folder)
    findings = Findings(os.path.join(HERE, f'allow_mode{args.mode}.txt'))
    pages = site_files(folder, ('.htm', '.html'))
    if not pages:
        findings.fail(f'{folder} holds no page')
    check_doctypes(pages, args.mode, findings)
    check_charsets(pages, args.mode, findings)
    with tempfile.TemporaryDirectory() as work:
        copies = utf8_copies(pages, work)
        if args.mode in SGML_MODES:
            check_onsgmls(copies, findings, args.catalog)
        else:
            check_xhtml(pages, findings, args.xml_catalog)
        sheets = os.path.join(work, 'sheets')
        os.mkdir(sheets)
        codec = 'cp1252'
        if pages:
            with open(pages[0], 'rb') as f:
                codec = page_charset_codec(f.read())
        check_vnu(copies + utf8_copies(site_files(folder, ('.css',)), sheets, codec), findings,
                  args.java, args.vnu)
    check_scripts(site_files(folder, ('.js',)), findings, args.node)
    check_xml(site_files(folder, ('.xml',)), findings)
    probes = check_in_browser(pages, folder, findings, args.chromedriver, args.mode)
    if args.pictures:
        check_pictures(pages, probes, findings, args.chromium, args.no_picture)
    for row in [] if args.partial else findings.unused_rows():
        findings.fail(f'allow-list row matched nothing, drop it: {row}')
    for failure in findings.failures:
        print(failure)
    return 1 if findings.failures else 0


if __name__ == '__main__':
    sys.exit(main())
