// What the browser tests share: the programs of the build, the pages they
// test (the golden corpus with a file of hostile names, and a generated
// corpus of 2000 files) and the text report read back as tables, the
// oracle the page's numbers are checked against.
//
// Environment: WUS_BUILD (default build/release).
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const build = resolve(root, process.env.WUS_BUILD || 'build/release');
const inputWriter = join(build, 'tests/browser/wus_browser_inputs');
const wusreport = join(build, 'wusreport');
const wustool = join(build, 'tools/wustool');

// The golden page's input files, in the order given on the command line:
// the golden corpus (one of its files is no WUS file) and the hostile
// names.
export const FILES = ['(Alpha)_(Bravo)_1.wus', 'not_a_match.wus', '(Charlie)_(Delta)_2.wus',
  '(Zulu)_(Hostile)_9.wus'];
export const HOSTILE_PLAYER = '<img src=x onerror=alert(1)>';
export const HOSTILE_WEAPON = '</script><script>alert(3)</script>';
export const HOSTILE_BONE = '<b onmouseover=alert(4)>x</b>';

// Runs wusreport --html on `args` in `dir`; returns the paths of the
// report and of the page.
function writeReportAndPage(dir, args) {
  execFileSync(wusreport, ['--html', ...args], { cwd: dir, stdio: 'ignore' });
  const report = readdirSync(dir).find((name) => name.endsWith('.txt'));
  const page = report.replace(/\.txt$/, '.html');
  return { report: join(dir, report), page: join(dir, page) };
}

// Writes the golden page's inputs into `dir` and the report and page of
// FILES beside them.
export function writeGoldenPage(dir) {
  execFileSync(inputWriter, [dir]);
  return writeReportAndPage(dir, FILES);
}

// Writes a generated corpus of 2000 files (300 players, more items than a
// chart shows by name) into `dir`/corpus and its report and page into `dir`.
export function writeMonthPage(dir) {
  const corpus = join(dir, 'corpus');
  execFileSync(wustool, ['sample', '--seed', '7', '--files', '2000', '--players', '10', '--weapons', '8',
    '--hits', '4', '--distinct-players', '300', corpus], { stdio: 'ignore' });
  return writeReportAndPage(dir, ['-o', dir, corpus]);
}

// The report's sections as arrays of rows of cells (the trailing empty cell
// of a line dropped), keyed by the title's text.
export function parseReport(path) {
  // The browser's windows-1251 maps the unassigned 0x98 to U+0098; the page
  // shows it as U+FFFD.
  const text = new TextDecoder('windows-1251').decode(readFileSync(path)).replace(/\u0098/g, '\ufffd');
  const sections = {};
  let current = null;
  for (const line of text.split('\n')) {
    const title = line.match(/^-{13} \t?(.*?)\t? ?-{13}$/) || line.match(/^-{13} (.*\))-{13}$/);
    if (title) {
      current = sections[title[1].trim()] = [];
    } else if (current && line !== '') {
      const cells = line.split('\t');
      if (cells[cells.length - 1] === '') cells.pop();
      current.push(cells);
    }
  }
  return sections;
}

// A table with a player heading: {players, rows: [{label, total, cells}]}.
export function playerTable(section) {
  const [heading, ...rows] = section;
  return {
    players: heading.slice(2),
    rows: rows.map(([label, total, ...cells]) => ({ label, total, cells })),
  };
}

// The page writes numbers with grouped thousands; the report does not.
export function plain(text) { return text.replace(/[\u00a0\u202f ]/g, ''); }

// The cells of the table inside `selector` of `tab`, as text, row by row.
export async function tableCells(tab, selector) {
  return tab.$$eval(`${selector} tbody tr`, (rows) => rows.map(
    (row) => Array.from(row.cells, (cell) => cell.textContent)));
}
