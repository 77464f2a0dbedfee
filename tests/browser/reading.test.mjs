// The page as a reader meets it, in Debian's Chromium under the page's own
// policy: each weapon's distance chart ends where its hits end, bones come
// by hits with Russian names, the body figure says its numbers, every item
// series has its own colour and no legend is cut on a phone, the page says
// when and from which files it was made, keyboard alone sorts, searches,
// pages and opens a player, a notice stands in for the script when it is
// off, and axe-core finds no serious or critical violation. Checked on the
// golden page and on the page of 2000 generated files.
//
// Environment: as fixture.mjs and browser.mjs. Run with
// `node --test reading.test.mjs`.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launch, openPage } from './browser.mjs';
import { parseReport, plain, writeGoldenPage, writeMonthPage } from './fixture.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// Russian names of some bone identifiers, as a reader expects them.
const RUSSIAN = {
  head: 'Голова', neck: 'Шея', spine: 'Живот', spine1: 'Живот, верх', spine2: 'Грудь', pelvis: 'Таз',
  l_upperarm: 'Левое плечо', r_upperarm: 'Правое плечо', l_forearm: 'Левое предплечье',
  r_forearm: 'Правое предплечье', l_hand: 'Левая кисть', r_hand: 'Правая кисть', l_thigh: 'Левое бедро',
  r_thigh: 'Правое бедро', l_calf: 'Левая голень', r_calf: 'Правая голень', l_foot: 'Левая стопа',
  r_foot: 'Правая стопа',
};

let work;
let chromium;
const pages = {};

before(async () => {
  work = mkdtempSync(join(tmpdir(), 'wus-reading-'));
  const golden = join(work, 'golden');
  const month = join(work, 'month');
  for (const [name, dir, write] of [['golden', golden, writeGoldenPage], ['month', month, writeMonthPage]]) {
    mkdirSync(dir);
    const written = write(dir);
    pages[name] = { page: written.page, reportPath: written.report, report: parseReport(written.report) };
  }
  chromium = await launch();
});

after(async () => {
  if (chromium) await chromium.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

// Opens page `name` at `width` px; closes the tab after `use`.
async function withPage(name, width, use) {
  const { tab, seen } = await openPage(chromium.browser, pages[name].page, width, 900);
  try {
    await use(tab, seen);
  } finally {
    await tab.close();
  }
}

test('each weapon\'s distance chart ends at its own last column with a hit', async () => {
  for (const name of ['golden', 'month']) {
    const range = pages[name].report['Эффективность по дальности'];
    const common = Math.max(...range.map((row) => row.length - 1));
    await withPage(name, 1366, async (tab) => {
      const options = await tab.$$eval('#weapon-select option', (list) => list.map((o) => o.value));
      assert.equal(options.length, range.length);
      const axes = await tab.evaluate(() => {
        const scales = Chart.getChart(document.getElementById('range-chart')).options.scales;
        return { x: scales.x.title.text, y: scales.y.title.text, title: document.getElementById('range-title').textContent };
      });
      assert.equal(axes.y, 'Попадания');
      assert.match(axes.x, /^Дальность/);
      assert.equal(axes.title, 'Попадания по дальности');
      for (const [i, value] of options.entries()) {
        await tab.select('#weapon-select', value);
        const labels = await tab.evaluate(() => Chart.getChart(document.getElementById('range-chart')).data.labels);
        const last = range[i].slice(1).findLastIndex((count) => count !== '0');
        assert.equal(labels.length, last + 1, `${name}: columns of ${range[i][0]}`);
        if (last >= 0) assert.equal(plain(labels[labels.length - 1]), `${last}–${last + 1}`, range[i][0]);
      }
      // The control widens every chart to the common range, and back.
      await tab.click('#range-common');
      const widened = await tab.evaluate(() => Chart.getChart(document.getElementById('range-chart')).data.labels);
      assert.equal(widened.length, common);
      await tab.click('#range-common');
      const own = await tab.evaluate(() => Chart.getChart(document.getElementById('range-chart')).data.labels);
      assert.ok(own.length <= common);
    });
  }
});

test('bones come sorted by hits, known ones with Russian names and the identifier in the tooltip', async () => {
  for (const name of ['golden', 'month']) {
    const [heading, ...hitRows] = pages[name].report['Попадания по костям'];
    const [, ...lethalRows] = pages[name].report['Смертельные попадания по костям'];
    const ids = heading.slice(2);
    await withPage(name, 1366, async (tab) => {
      const options = await tab.$$eval('#weapon-select option', (list) => list.map((o) => o.value));
      for (const [i, value] of options.entries()) {
        await tab.select('#weapon-select', value);
        const shown = await tab.evaluate(() => {
          const chart = Chart.getChart(document.getElementById('bone-chart'));
          const title = chart.options.plugins.tooltip.callbacks.title;
          return { labels: chart.data.labels, hits: chart.data.datasets[0].data,
            lethal: chart.data.datasets[1].data,
            tooltips: chart.data.labels.map((_, k) => title([{ dataIndex: k }])) };
        });
        const bones = ids.map((id, b) => ({ id, b, hits: Number(hitRows[i][b + 2]), lethal: Number(lethalRows[i][b + 2]) }))
          .filter((bone) => bone.hits !== 0 || bone.lethal !== 0)
          .sort((x, y) => (y.hits - x.hits) || (y.lethal - x.lethal) || (x.b - y.b));
        const label = (id) => RUSSIAN[id] || id;
        assert.deepEqual(shown.labels, bones.map((bone) => label(bone.id)), `${name}: bones of weapon ${i}`);
        assert.deepEqual(shown.hits, bones.map((bone) => bone.hits));
        assert.deepEqual(shown.lethal, bones.map((bone) => bone.lethal));
        for (let k = 1; k < shown.hits.length; k += 1) assert.ok(shown.hits[k - 1] >= shown.hits[k]);
        assert.deepEqual(shown.tooltips, bones.map((bone) => (RUSSIAN[bone.id] ? `${RUSSIAN[bone.id]} (${bone.id})` : bone.id)));
      }
    });
  }
  // The month page's weapons hit bones of every kind: most have Russian names.
  const ids = pages.month.report['Попадания по костям'][0].slice(2);
  assert.ok(ids.filter((id) => RUSSIAN[id]).length >= 10, ids.join(' '));
});

test('the body figure has a scale and each part\'s share in numbers', async () => {
  const [heading, ...hitRows] = pages.month.report['Попадания по костям'];
  await withPage('month', 1366, async (tab) => {
    const options = await tab.$$eval('#weapon-select option', (list) => list.map((o) => o.value));
    for (const [i, value] of options.entries()) {
      await tab.select('#weapon-select', value);
      const figure = await tab.evaluate(() => ({
        legend: Array.from(document.querySelectorAll('#body-legend li:not(.empty)'), (li) => li.textContent),
        max: document.getElementById('scale-max').textContent,
        describedBy: document.getElementById('body-figure').getAttribute('aria-describedby'),
        titles: Array.from(document.querySelectorAll('#body-figure [data-part] title'), (t) => t.textContent),
      }));
      assert.equal(figure.describedBy, 'body-legend');
      assert.equal(figure.titles.length, 16);
      // "Part: share % (hits)", largest share first; the hits add up to
      // the row's bone cells.
      const parts = figure.legend.map((text) => {
        const match = text.match(/^(.+): ([\d\u00a0]+,\d\d) % \(([\d\u00a0]+)\)$/);
        assert.ok(match, text);
        return { share: Number(plain(match[2]).replace(',', '.')), hits: Number(plain(match[3])) };
      });
      const boneHits = hitRows[i].slice(2).reduce((sum, cell) => sum + Number(cell), 0);
      assert.equal(parts.reduce((sum, part) => sum + part.hits, 0), boneHits);
      for (let k = 1; k < parts.length; k += 1) assert.ok(parts[k - 1].share >= parts[k].share);
      if (boneHits > 0) {
        assert.ok(Math.abs(parts.reduce((sum, part) => sum + part.share, 0) - 100) < 0.1);
        assert.match(figure.max, /^[\d\u00a0]+,\d\d %$/);
      }
    }
    assert.equal(heading[1], 'Total');
  });
});

// The item charts' series: [{team, labels, colors, legend: [{label, color}]}].
async function itemSeries(tab) {
  return tab.evaluate(() => [0, 1, 2].map((team) => {
    const canvas = document.getElementById(`items-chart-${team}`);
    if (!canvas) return null;
    const datasets = Chart.getChart(canvas).data.datasets;
    const toRgb = (color) => {
      const probe = document.createElement('span');
      probe.style.color = color;
      document.body.appendChild(probe);
      const rgb = getComputedStyle(probe).color;
      probe.remove();
      return rgb;
    };
    return {
      team,
      labels: datasets.map((d) => d.label),
      colors: datasets.map((d) => toRgb(d.backgroundColor)),
      legend: Array.from(document.querySelectorAll(`#items-legend-${team} li`), (li) => ({
        label: li.querySelector('.legend-label').textContent,
        color: getComputedStyle(li.querySelector('.swatch')).backgroundColor,
      })),
    };
  }).filter(Boolean));
}

test('every item series has its own colour, named in a legend', async () => {
  for (const name of ['golden', 'month']) {
    await withPage(name, 1366, async (tab) => {
      const charts = await itemSeries(tab);
      assert.ok(charts.length > 0);
      for (const chart of charts) {
        assert.equal(new Set(chart.colors).size, chart.colors.length, `${name}, team ${chart.team}: ${chart.colors}`);
        assert.deepEqual(chart.legend, chart.labels.map((label, k) => ({ label, color: chart.colors[k] })));
      }
      if (name === 'month') {
        // More items than a chart names: the rest is one series.
        assert.ok(charts.every((chart) => /^Прочие предметы \(\d+\)$/.test(chart.labels[chart.labels.length - 1])));
      }
    });
  }
});

test('no legend text is cut and nothing is wider than a 390 px window', async () => {
  for (const name of ['golden', 'month']) {
    await withPage(name, 390, async (tab) => {
      const found = await tab.evaluate(() => {
        const width = document.documentElement.clientWidth;
        const cut = [];
        for (const label of document.querySelectorAll('.legend-label, #body-legend li')) {
          const box = label.getBoundingClientRect();
          if (label.scrollWidth > label.clientWidth + 1 || box.right > width + 0.5 || box.left < 0) {
            cut.push(label.textContent);
          }
        }
        // Chart.js legends drawn on a canvas: every entry inside the chart.
        for (const canvas of document.querySelectorAll('canvas')) {
          const chart = Chart.getChart(canvas);
          if (!chart || !chart.legend || !chart.legend.options.display) continue;
          for (const [k, box] of (chart.legend.legendHitBoxes || []).entries()) {
            if (box.left < 0 || box.left + box.width > chart.width) cut.push(`${canvas.id}: ${chart.legend.legendItems[k].text}`);
          }
        }
        return { cut, scrollWidth: document.documentElement.scrollWidth, width,
          legends: document.querySelectorAll('.legend-label').length };
      });
      assert.deepEqual(found.cut, [], name);
      assert.ok(found.legends > 0);
      assert.ok(found.scrollWidth <= found.width, `${name}: ${found.scrollWidth} px wide`);
    });
  }
});

test('the page says when and from which files it was made', async () => {
  await withPage('golden', 1366, async (tab) => {
    const period = await tab.evaluate(() => ({
      title: document.title,
      time: document.querySelector('#made-at time').getAttribute('datetime'),
      shown: document.querySelector('#made-at time').textContent,
      first: document.getElementById('first-file').textContent,
      last: document.getElementById('last-file').textContent,
      read: document.getElementById('count-files').textContent,
      skipped: document.getElementById('count-skipped').textContent,
    }));
    // The report's name holds the same moment: (A)_(B)_MM.DD.YYYY_hh.mm.ss.
    const [, month, day, year, hour, minute, second] =
      pages.golden.reportPath.match(/_(\d\d)\.(\d\d)\.(\d{4})_(\d\d)\.(\d\d)\.(\d\d)\.txt$/);
    assert.equal(period.time, `${year}-${month}-${day}T${hour}:${minute}:${second}`);
    assert.equal(period.shown, `${day}.${month}.${year} ${hour}:${minute}:${second}`);
    assert.equal(period.title, `Alpha – Bravo · ${day}.${month}.${year} ${hour}:${minute} · Статистика оружия`);
    assert.deepEqual([period.first, period.last, period.read, period.skipped],
      ['(Alpha)_(Bravo)_1.wus', '(Zulu)_(Hostile)_9.wus', '3', '1']);
  });
  await withPage('month', 1366, async (tab) => {
    const figures = await tab.$$eval('.figures dd', (list) => list.map((dd) => dd.textContent));
    // The writer's counts and the script's are grouped alike.
    assert.equal(figures[0], '2\u00a0000');
    for (const figure of figures) assert.match(figure, /^\d{1,3}(\u00a0\d{3})*$/, figure);
    assert.match(await tab.$eval('#files-read summary', (e) => e.textContent), /\(2\u00a0000\)$/);
  });
});

// Presses Tab until the focus is on an element that `is` accepts.
async function tabTo(tab, is, limit = 80) {
  for (let i = 0; i < limit; i += 1) {
    await tab.keyboard.press('Tab');
    if (await tab.evaluate(is)) return;
  }
  assert.fail('the focus never reached the element');
}

test('keyboard alone sorts, searches, pages and opens and closes a player\'s details', async () => {
  await withPage('month', 1366, async (tab) => {
    const state = () => tab.evaluate(() => ({
      sort: Array.from(document.querySelectorAll('#players-table thead th'), (th) => th.getAttribute('aria-sort')),
      first: document.querySelector('#players-table tbody tr button.open').textContent,
      page: document.querySelector('#players-pager .page-info').textContent,
      focus: document.activeElement.textContent,
      open: document.getElementById('player-details').open,
    }));
    // Every sortable header is a button in a header with aria-sort.
    const headers = await tab.$$eval('#players-table thead th', (list) => list.map(
      (th) => [th.getAttribute('aria-sort'), th.firstElementChild.tagName]));
    assert.ok(headers.every(([sort, tag]) => sort === 'none' && tag === 'BUTTON'), JSON.stringify(headers));

    await tab.focus('#player-search');
    await tabTo(tab, () => document.activeElement.closest('#players-table thead') !== null);
    await tab.keyboard.press('Tab');  // the second header: shots
    await tab.keyboard.press('Enter');
    let now = await state();
    assert.equal(now.sort[1], 'descending');
    assert.ok(now.sort.every((sort, i) => i === 1 || sort === 'none'));
    await tab.keyboard.press('Enter');
    assert.equal((await state()).sort[1], 'ascending');

    // Search: back to the field, type, and clear.
    await tab.keyboard.down('Shift');
    await tab.keyboard.press('Tab');
    await tab.keyboard.press('Tab');
    await tab.keyboard.up('Shift');
    assert.equal(await tab.evaluate(() => document.activeElement.id), 'player-search');
    const before = await tab.$$eval('#players-table tbody tr', (rows) => rows.length);
    await tab.keyboard.type('zzz-nobody');
    assert.equal(await tab.$$eval('#players-table tbody tr', (rows) => rows.length), 0);
    for (let i = 0; i < 'zzz-nobody'.length; i += 1) await tab.keyboard.press('Backspace');
    assert.equal(await tab.$$eval('#players-table tbody tr', (rows) => rows.length), before);

    // Page forward: the focus stays on the button.
    await tabTo(tab, () => document.activeElement.textContent === 'Вперёд ›');
    const firstPage = (await state()).page;
    await tab.keyboard.press('Enter');
    now = await state();
    assert.notEqual(now.page, firstPage);
    assert.match(now.page, /^Страница 2 из \d+/);
    assert.equal(now.focus, 'Вперёд ›');

    // Open a player's details from its name, close them with Escape.
    await tab.keyboard.down('Shift');
    await tabTo(tab, () => document.activeElement.matches('#players-table button.open'));
    await tab.keyboard.up('Shift');
    const name = await tab.evaluate(() => document.activeElement.textContent);
    await tab.keyboard.press('Enter');
    now = await state();
    assert.equal(now.open, true);
    assert.equal(await tab.$eval('#player-name', (e) => e.textContent), name);
    assert.equal(now.focus, 'Закрыть');
    // The dialog is over the table, inside the window.
    const box = await tab.$eval('#player-details', (e) => {
      const r = e.getBoundingClientRect();
      return { top: r.top, bottom: r.bottom, height: window.innerHeight };
    });
    assert.ok(box.top >= 0 && box.bottom <= box.height, JSON.stringify(box));
    await tab.keyboard.press('Escape');
    now = await state();
    assert.equal(now.open, false);
    assert.equal(now.focus, name);
  });
});

test('with the script off, a notice says why the tables are empty', async () => {
  const tab = await chromium.browser.newPage();
  try {
    await tab.setJavaScriptEnabled(false);
    await tab.goto(pathToFileURL(pages.golden.page).href, { waitUntil: 'load' });
    const notice = await tab.$eval('.noscript', (e) => ({ text: e.textContent, shown: e.getBoundingClientRect().height > 0 }));
    assert.ok(notice.shown);
    assert.match(notice.text, /JavaScript/);
    // What the writer filled in stands without the script.
    assert.equal(await tab.$eval('#first-file', (e) => e.textContent), '(Alpha)_(Bravo)_1.wus');
  } finally {
    await tab.close();
  }
});

test('axe-core finds no serious or critical violation', async () => {
  for (const name of ['golden', 'month']) {
    for (const width of [1366, 390]) {
      await withPage(name, width, async (tab, seen) => {
        // Evaluated through the browser's protocol, not as a script of the
        // page, whose policy stays as it is.
        await tab.evaluate(axeSource);
        // Every part of the page shown: the folded lists and tables open.
        await tab.$$eval('details', (list) => list.forEach((details) => { details.open = true; }));
        const check = async () => {
          const result = await tab.evaluate(async () => {
            const found = await axe.run(document, { resultTypes: ['violations'] });
            return { passes: found.passes.length, violations: found.violations.map((v) => ({ id: v.id, impact: v.impact,
              nodes: v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join(', ') })) };
          });
          assert.ok(result.passes > 20, `axe ran ${result.passes} rules`);
          return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
            .map((v) => `${v.id} (${v.impact}): ${v.nodes}`);
        };
        assert.deepEqual(await check(), [], `${name} at ${width} px`);
        // And with a player's details open.
        await tab.click('#players-table tbody tr button.open');
        assert.deepEqual(await check(), [], `${name} at ${width} px, details open`);
        assert.deepEqual(seen.requests, []);
        assert.deepEqual(seen.errors, []);
      });
    }
  }
});
