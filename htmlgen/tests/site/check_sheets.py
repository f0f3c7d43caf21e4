#!/usr/bin/env python3
"""Checks the style sheets of a CSS page as a browser and a validator see them.

The page and its sheets lie in the folder; the expectations file (JSON) gives the end of each sheet's
file name with the number of rules written into it, and each division's id with the rectangle
of its object and a tolerance in pixels. In headless Chromium every sheet must hold all its
rules (a parse error drops some) and every division must sit exactly on its rectangle; the Nu
Html Checker's CSS check may report only what allow_sheets.txt names.
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_site  # noqa: E402

PROBE = """
const sheets = {};
for (const sheet of document.styleSheets)
  if (sheet.href) sheets[sheet.href.split('/').pop()] = sheet.cssRules.length;
const boxes = {};
for (const id of arguments[0]) {
  const e = document.getElementById(id);
  if (!e) continue;
  const r = e.getBoundingClientRect();
  boxes[id] = [r.left, r.top, r.right, r.bottom];
}
return {sheets: sheets, boxes: boxes};
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('folder')
    parser.add_argument('--page', required=True)
    parser.add_argument('--expect', required=True)
    parser.add_argument('--java', required=True)
    parser.add_argument('--vnu', required=True)
    parser.add_argument('--chromedriver', required=True)
    args = parser.parse_args()
    folder = os.path.abspath(args.folder)
    with open(args.expect, encoding='utf-8') as f:
        expect = json.load(f)
    findings = check_site.Findings(os.path.join(HERE, 'allow_sheets.txt'))
    sheets = check_site.site_files(folder, ('.css',))
    _, out = check_site.run(check_site.vnu_command(args.java, args.vnu) + ['--css', '--format', 'json']
                            + sheets)
    try:
        for m in json.loads(out)['messages']:
            findings.report('vnu', m.get('message', ''))
    except (ValueError, KeyError):
        findings.fail(f'vnu gave no report: {out[:500]}')
    # The page reads its own sheets' rules, which file pages may only with this switch.
    driver = check_site.open_browser(args.chromedriver, ['--allow-file-access-from-files'])
    try:
        driver.get('file://' + os.path.join(folder, args.page))
        probe = driver.execute_script(PROBE, list(expect['boxes']))
        for entry in driver.get_log('browser'):
            if entry['level'] == 'SEVERE':
                findings.fail(f'browser: {entry["message"]}')
    finally:
        driver.quit()
    for ending, count in expect['sheets'].items():
        got = [n for name, n in probe['sheets'].items() if name.endswith(ending)]
        if got != [count]:
            findings.fail(f'*{ending}: the browser holds {got} rules of the {count} written')
    for id_, (left, top, right, bottom, slack) in expect['boxes'].items():
        box = probe['boxes'].get(id_)
        if box is None:
            findings.fail(f'no division {id_}')
        elif max(abs(a - b) for a, b in zip(box, (left, top, right, bottom))) > slack:
            findings.fail(f'{id_} sits at {box}, not at {[left, top, right, bottom]}')
    for row in findings.unused_rows():
        findings.fail(f'allow-list row matched nothing, drop it: {row}')
    for failure in findings.failures:
        print(failure)
    return 1 if findings.failures else 0


if __name__ == '__main__':
    sys.exit(main())
