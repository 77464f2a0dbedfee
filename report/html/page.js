// The page's script: builds every table and chart from the data element,
// which holds the tables' rows (report/html/page_table_writer.h); the page
// shows their numbers and computes none of its own. Every text from the
// data reaches the page through textContent or a canvas, never as markup.
// Numbers are shown as the report shows them (a counter as a signed 32-bit
// value, a ratio with two decimals rounded like printf's "%.2f"), written
// the Russian way: a decimal comma and thousands grouped with no-break
// spaces.
'use strict';
(function () {
  const data = JSON.parse(document.getElementById('page-data').textContent);
  const TEAMS = ['DM Team', 'Green Team', 'Blue Team'];
  const COLORS = ['#b3261e', '#2f6db5', '#3a8f4b', '#c9851a', '#7048a8', '#1f8e8e', '#a8487a',
    '#6b7a1f', '#4a5568', '#d0603a', '#3c4fa0', '#8a6d3b'];

  // ---- the tables' rows ----

  // A row is [kind, item, [texts...], [skip, value, ...]]: its leading text
  // cells, then the cells from the first number on, present ones only (the
  // others read 0), each after the count of cells left out before it.
  const tables = new Map(data.tables.map((table) => [table.id, table]));
  function rowsOf(id, kind) {
    const table = tables.get(id);
    return table ? table.rows.filter((row) => row[0] === (kind || 'd')) : [];
  }
  // The row of each item.
  function byItem(id) {
    return new Map(rowsOf(id).map((row) => [row[1], row]));
  }
  // A row's number cells as a Map from index to value, made once a row.
  const noNumbers = new Map();
  const numbersOfRow = new WeakMap();
  function numbers(row) {
    if (!row) return noNumbers;
    let values = numbersOfRow.get(row);
    if (!values) {
      values = new Map();
      let index = -1;
      for (let i = 0; i + 1 < row[3].length; i += 2) {
        index += 1 + row[3][i];
        values.set(index, row[3][i + 1]);
      }
      numbersOfRow.set(row, values);
    }
    return values;
  }
  // The value of number cell `index` of a row (0 where the row is missing
  // or the cell left out).
  function valueAt(row, index) {
    return numbers(row).get(index) || 0;
  }
  // The heading texts of a table (its first heading row).
  function headingOf(id) {
    const heading = rowsOf(id, 'h')[0];
    return heading ? heading[2] : [];
  }

  // ---- numbers ----

  function groupDigits(text) {
    const negative = text.startsWith('-');
    let digits = negative ? text.slice(1) : text;
    let out = '';
    while (digits.length > 3) {
      out = '\u00a0' + digits.slice(-3) + out;
      digits = digits.slice(0, -3);
    }
    return (negative ? '-' : '') + digits + out;
  }
  // A 32-bit counter as "%d" shows it.
  function signed(u) { return u | 0; }
  function formatInt(value) { return groupDigits(String(value)); }
  // A ratio or average of the data: it already carries the two decimals the
  // report shows, which toFixed writes back; a negative zero keeps its
  // sign, as "%.2f" writes it.
  function fixed2(x) {
    if (x === null || !Number.isFinite(x)) return '–';
    return (Object.is(x, -0) ? '-' : '') + x.toFixed(2);
  }
  function formatFixed(x) {
    const [whole, frac] = fixed2(x).split('.');
    return frac === undefined ? whole : groupDigits(whole) + ',' + frac;
  }

  // ---- elements ----

  function el(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  // A table with sortable columns. columns: [{title, num, value(row), text(row)}];
  // `text` defaults to the value. options: {pageSize, pager, onClick, filter}.
  function SortableTable(container, columns, rows, options) {
    options = options || {};
    let order = rows.map((_, i) => i);
    let shown = order;
    let sortColumn = -1;
    let descending = false;
    let page = 0;
    let selected = -1;
    const table = el('table');
    const head = el('thead');
    const headRow = el('tr');
    const body = el('tbody');
    columns.forEach((column, c) => {
      const th = el('th', 'sortable' + (column.num ? ' num' : ''), column.title);
      th.dataset.column = String(c);
      th.addEventListener('click', () => sortBy(c));
      headRow.appendChild(th);
    });
    head.appendChild(headRow);
    table.append(head, body);
    container.replaceChildren(table);

    function cellText(column, row) {
      return column.text ? column.text(row) : String(column.value(row));
    }
    function sortBy(c) {
      descending = sortColumn === c ? !descending : columns[c].num;
      sortColumn = c;
      const column = columns[c];
      const keys = rows.map(column.value);
      const sign = descending ? -1 : 1;
      order = rows.map((_, i) => i).sort((a, b) => {
        const x = keys[a], y = keys[b];
        const cmp = column.num ? (x < y ? -1 : (x > y ? 1 : 0)) : String(x).localeCompare(String(y), 'ru');
        return cmp !== 0 ? sign * cmp : a - b;
      });
      headRow.querySelectorAll('th').forEach((th, i) => {
        if (i === c) th.setAttribute('aria-sort', descending ? 'descending' : 'ascending');
        else th.removeAttribute('aria-sort');
      });
      applyFilter();
    }
    function applyFilter() {
      shown = options.filter ? order.filter(options.filter) : order;
      page = 0;
      render();
    }
    function render() {
      const size = options.pageSize || shown.length || 1;
      const pages = Math.max(1, Math.ceil(shown.length / size));
      page = Math.min(page, pages - 1);
      const fragment = document.createDocumentFragment();
      for (const index of shown.slice(page * size, (page + 1) * size)) {
        const tr = el('tr', options.onClick ? 'clickable' : '');
        if (index === selected) tr.classList.add('selected');
        tr.dataset.row = String(index);
        for (const column of columns) {
          const td = el('td', column.num ? 'num' : 'name', cellText(column, rows[index]));
          tr.appendChild(td);
        }
        if (options.onClick) {
          tr.addEventListener('click', () => {
            selected = index;
            body.querySelectorAll('tr.selected').forEach((r) => r.classList.remove('selected'));
            tr.classList.add('selected');
            options.onClick(rows[index], index);
          });
        }
        fragment.appendChild(tr);
      }
      body.replaceChildren(fragment);
      if (options.pager) renderPager(pages);
    }
    function renderPager(pages) {
      const pager = options.pager;
      const previous = el('button', '', '‹ Назад');
      const next = el('button', '', 'Вперёд ›');
      previous.type = next.type = 'button';
      previous.disabled = page === 0;
      next.disabled = page >= pages - 1;
      previous.addEventListener('click', () => { page -= 1; render(); });
      next.addEventListener('click', () => { page += 1; render(); });
      const info = el('span', 'page-info',
        'Страница ' + (page + 1) + ' из ' + pages + ' (строк: ' + formatInt(shown.length) + ')');
      pager.replaceChildren(previous, info, next);
    }
    render();
    return { refilter: applyFilter, sortBy: sortBy };
  }

  // ---- charts ----

  Chart.defaults.animation = false;
  Chart.defaults.maintainAspectRatio = false;
  Chart.defaults.font.family = 'system-ui, "DejaVu Sans", sans-serif';
  const numberTicks = { callback: (value) => formatFixedOrInt(value) };
  // Counts: ticks only at whole numbers.
  const countTicks = { precision: 0, callback: (value) => formatInt(value) };
  function formatFixedOrInt(value) {
    return Number.isInteger(value) ? formatInt(value) : formatFixed(value);
  }
  function barChart(canvas, labels, datasets, extra) {
    const options = Object.assign({
      scales: { x: { ticks: {} }, y: { ticks: numberTicks, beginAtZero: true } },
      plugins: { legend: { display: datasets.length > 1 } },
    }, extra || {});
    return new Chart(canvas, { type: 'bar', data: { labels, datasets }, options });
  }

  // ---- the weapons ----

  // One entry per weapon identifier, in the purchase table's order (every
  // key); `weapon` when its identifier contains "wpn_", that is when the
  // kill table has a row for it.
  const killRows = byItem('kills');
  const shotRows = byItem('shots');
  const hitRows = byItem('hits');
  const efficiencyRows = byItem('efficiency');
  const accuracyRows = byItem('accuracy');
  const rangeRows = byItem('range');
  const boneRows = byItem('bones');
  const lethalRows = byItem('lethalBones');
  const recordRows = byItem('hitRecords');
  const weapons = rowsOf('bought').map((row) => {
    const item = row[1];
    return {
      item, label: row[2][0], weapon: killRows.has(item),
      bought: valueAt(row, 0), kills: valueAt(killRows.get(item), 0),
      shots: valueAt(shotRows.get(item), 0), hits: valueAt(hitRows.get(item), 0),
      efficiency: valueAt(efficiencyRows.get(item), 0), accuracy: valueAt(accuracyRows.get(item), 0),
      hitCount: valueAt(recordRows.get(item), 0),
    };
  });
  const weaponOfItem = new Map(weapons.map((w) => [w.item, w]));

  // ---- overview ----

  const playerRows = rowsOf('players');
  const weaponRows = weapons.filter((w) => w.weapon);
  let totalHits = 0;
  for (const w of weaponRows) totalHits += w.hitCount;
  document.getElementById('count-players').textContent = formatInt(playerRows.length);
  document.getElementById('count-weapons').textContent = formatInt(weaponRows.length);
  document.getElementById('count-hits').textContent = formatInt(totalHits);

  // ---- weapons ----

  function dashUnlessWeapon(format) {
    return (w) => (w.weapon ? format(w) : '–');
  }
  const weaponColumns = [
    { title: 'Оружие', value: (w) => w.label },
    { title: 'Покупки', num: true, value: (w) => signed(w.bought), text: (w) => formatInt(signed(w.bought)) },
    { title: 'Убийства', num: true, value: (w) => (w.weapon ? signed(w.kills) : -Infinity),
      text: dashUnlessWeapon((w) => formatInt(signed(w.kills))) },
    { title: 'Выстрелы', num: true, value: (w) => (w.weapon ? signed(w.shots) : -Infinity),
      text: dashUnlessWeapon((w) => formatInt(signed(w.shots))) },
    { title: 'Попадания', num: true, value: (w) => (w.weapon ? signed(w.hits) : -Infinity),
      text: dashUnlessWeapon((w) => formatInt(signed(w.hits))) },
    { title: 'Эффективность', num: true, value: (w) => (w.weapon ? w.efficiency : -Infinity),
      text: dashUnlessWeapon((w) => formatFixed(w.efficiency)) },
    { title: 'Точность', num: true, value: (w) => (w.weapon ? w.accuracy : -Infinity),
      text: dashUnlessWeapon((w) => formatFixed(w.accuracy)) },
  ];
  SortableTable(document.getElementById('weapons-table'), weaponColumns, weapons);

  const killsBox = document.getElementById('kills-chart-box');
  killsBox.style.height = Math.max(200, 60 + 24 * weaponRows.length) + 'px';
  barChart(document.getElementById('kills-chart'), weaponRows.map((w) => w.label),
    [{ label: 'Убийства', data: weaponRows.map((w) => signed(w.kills)), backgroundColor: COLORS[0] }],
    { indexAxis: 'y', scales: { x: { ticks: countTicks, beginAtZero: true }, y: { ticks: { autoSkip: false } } } });

  // ---- one weapon ----

  const select = document.getElementById('weapon-select');
  weaponRows.forEach((w, i) => select.appendChild(new Option(w.label, String(i))));
  const rangeColumns = Math.max(0, headingOf('range').length - 1);
  const rangeLabels = [];
  for (let k = 0; k < rangeColumns; k += 1) rangeLabels.push(k + '–' + (k + 1));
  // The bone columns as the bone tables show them: after the label and the
  // Total column.
  const boneNames = headingOf('bones').slice(2);
  const rangeChart = barChart(document.getElementById('range-chart'), rangeLabels,
    [{ label: 'Попадания', data: [], backgroundColor: COLORS[1] }],
    { scales: { x: { title: { display: true, text: 'Дальность' } }, y: { ticks: countTicks, beginAtZero: true } } });
  const boneChart = barChart(document.getElementById('bone-chart'), [],
    [{ label: 'Попадания', data: [], backgroundColor: COLORS[1] },
      { label: 'Смертельные попадания', data: [], backgroundColor: COLORS[0] }],
    { indexAxis: 'y', scales: { x: { ticks: countTicks, beginAtZero: true }, y: { ticks: { autoSkip: false } } } });
  const figureParts = Array.from(document.querySelectorAll('#body-figure [data-bones]')).map((node) => ({
    node,
    patterns: node.dataset.bones.split(' '),
  }));
  function partOf(boneName) {
    return figureParts.find((part) => part.patterns.some((p) => (p.endsWith('*')
      ? boneName.startsWith(p.slice(0, -1)) : boneName === p)));
  }

  function showWeapon(i) {
    const w = weaponRows[i];
    const hitsByColumn = numbers(rangeRows.get(w.item));
    const range = [];
    for (let k = 0; k < rangeColumns; k += 1) range.push(signed(hitsByColumn.get(k) || 0));
    rangeChart.data.datasets[0].data = range;
    rangeChart.update();

    // The bones this weapon hit, in the tables' column order.
    const hitsByBone = numbers(boneRows.get(w.item));
    const lethalByBone = numbers(lethalRows.get(w.item));
    const bones = [];
    boneNames.forEach((name, b) => {
      const hits = hitsByBone.get(b + 1) || 0;
      const lethal = lethalByBone.get(b + 1) || 0;
      if (hits !== 0 || lethal !== 0) bones.push({ name, shown: name, hits, lethal });
    });
    boneChart.data.labels = bones.map((b) => b.shown);
    boneChart.data.datasets[0].data = bones.map((b) => signed(b.hits));
    boneChart.data.datasets[1].data = bones.map((b) => signed(b.lethal));
    document.getElementById('bone-chart-box').style.height = Math.max(160, 70 + 34 * bones.length) + 'px';
    boneChart.resize();
    boneChart.update();

    let boneHits = 0;
    for (const b of bones) boneHits += b.hits;
    const shares = new Map();
    const others = [];
    for (const b of bones) {
      const part = partOf(b.name);
      if (part) shares.set(part, (shares.get(part) || 0) + b.hits);
      else others.push(b);
    }
    for (const part of figureParts) {
      const hits = shares.get(part) || 0;
      const share = boneHits === 0 ? 0 : hits / boneHits;
      part.node.setAttribute('fill-opacity', String(share === 0 ? 0 : 0.12 + 0.88 * share));
      let title = part.node.querySelector('title');
      if (!title) {
        title = document.createElementNS('http://www.w3.org/2000/svg', 'title');
        part.node.appendChild(title);
      }
      title.textContent = part.patterns[0] + ': ' + formatInt(hits) + ' (' + formatFixed(share * 100) + ' %)';
    }
    const otherBox = document.getElementById('other-bones');
    otherBox.replaceChildren();
    if (others.length > 0) {
      otherBox.appendChild(el('div', '', 'Кости вне фигуры:'));
      const list = el('ul');
      for (const b of others) list.appendChild(el('li', '', b.shown + ': ' + formatInt(signed(b.hits))));
      otherBox.appendChild(list);
    }
    document.getElementById('weapon-summary').textContent = 'Попадания: ' + formatInt(signed(w.hitCount)) +
      ', из них по костям: ' + formatInt(boneHits);
  }
  select.addEventListener('change', () => showWeapon(Number(select.value)));
  if (weaponRows.length > 0) showWeapon(0);
  else document.getElementById('weapon').appendChild(el('p', 'empty', 'Нет оружия.'));

  // ---- players ----

  // The players table's number cells, in its order: the record's shots,
  // the weapon rows' shots, kills and hits with their ratios, alive seconds,
  // money and respawns over all teams, then per team alive seconds, money
  // and respawns. The weapon tables have one column per player after the
  // label and the overall column.
  const P = { shots: 1, kills: 2, hits: 3, efficiency: 4, accuracy: 5, alive: 6, money: 7,
    respawns: 8, teamAlive: 9, teamMoney: 12, teamRespawns: 15 };
  const players = playerRows.map((row, index) => {
    const cells = numbers(row);
    const at = (i) => cells.get(i) || 0;
    return { index, name: row[2][0], folded: row[2][0].toLowerCase(), at, items: [] };
  });
  // Each player's weapons: the purchase table's rows in which it has one.
  for (const row of rowsOf('bought')) {
    for (const column of numbers(row).keys()) {
      if (column > 0 && column <= players.length) players[column - 1].items.push(row[1]);
    }
  }
  const playerColumns = [
    { title: 'Игрок', value: (p) => p.name },
    { title: 'Выстрелы', num: true, value: (p) => signed(p.at(P.shots)), text: (p) => formatInt(signed(p.at(P.shots))) },
    { title: 'Убийства', num: true, value: (p) => signed(p.at(P.kills)), text: (p) => formatInt(signed(p.at(P.kills))) },
    { title: 'Попадания', num: true, value: (p) => signed(p.at(P.hits)), text: (p) => formatInt(signed(p.at(P.hits))) },
    { title: 'Эффективность', num: true, value: (p) => p.at(P.efficiency), text: (p) => formatFixed(p.at(P.efficiency)) },
    { title: 'Точность', num: true, value: (p) => p.at(P.accuracy), text: (p) => formatFixed(p.at(P.accuracy)) },
    { title: 'Время жизни, сек.', num: true, value: (p) => p.at(P.alive), text: (p) => formatFixed(p.at(P.alive)) },
    { title: 'Деньги', num: true, value: (p) => signed(p.at(P.money)), text: (p) => formatInt(signed(p.at(P.money))) },
    { title: 'Респавны', num: true, value: (p) => signed(p.at(P.respawns)), text: (p) => formatInt(signed(p.at(P.respawns))) },
  ];
  const search = document.getElementById('player-search');
  let needle = '';
  const playersTable = SortableTable(document.getElementById('players-table'), playerColumns, players, {
    pageSize: 50,
    pager: document.getElementById('players-pager'),
    filter: (i) => needle === '' || players[i].folded.includes(needle),
    onClick: showPlayer,
  });
  search.addEventListener('input', () => {
    needle = search.value.toLowerCase();
    playersTable.refilter();
  });

  // Per team: the money and lifetime tables' rows, by team.
  const moneyRows = byItem('money');
  const lifetimeRows = byItem('lifetime');

  function showPlayer(p) {
    document.getElementById('player-details').hidden = false;
    document.getElementById('player-name').textContent = p.name;
    const column = p.index + 1;
    const teamRows = TEAMS.map((label, t) => ({
      label,
      alive: p.at(P.teamAlive + t),
      money: signed(p.at(P.teamMoney + t)),
      respawns: signed(p.at(P.teamRespawns + t)),
      moneyAverage: valueAt(moneyRows.get(t), column),
      lifetimeAverage: valueAt(lifetimeRows.get(t), column),
    }));
    SortableTable(document.getElementById('player-teams'), [
      { title: 'Команда', value: (r) => r.label },
      { title: 'Время жизни, сек.', num: true, value: (r) => r.alive, text: (r) => formatFixed(r.alive) },
      { title: 'Деньги', num: true, value: (r) => r.money, text: (r) => formatInt(r.money) },
      { title: 'Респавны', num: true, value: (r) => r.respawns, text: (r) => formatInt(r.respawns) },
      { title: 'Деньги / респавн', num: true, value: (r) => r.moneyAverage, text: (r) => formatFixed(r.moneyAverage) },
      { title: 'Время жизни / респавн, сек.', num: true, value: (r) => r.lifetimeAverage,
        text: (r) => formatFixed(r.lifetimeAverage) },
    ], teamRows);
    const cell = (rows, item) => numbers(rows.get(item)).get(column) || 0;
    const boughtRows = byItem('bought');
    const rows = p.items.map((item) => ({
      w: weaponOfItem.get(item),
      bought: signed(cell(boughtRows, item)),
      kills: signed(cell(killRows, item)),
      shots: signed(cell(shotRows, item)),
      hits: signed(cell(hitRows, item)),
      efficiency: cell(efficiencyRows, item),
      accuracy: cell(accuracyRows, item),
    }));
    const weaponOnly = (format) => (r) => (r.w.weapon ? format(r) : '–');
    SortableTable(document.getElementById('player-weapons'), [
      { title: 'Оружие', value: (r) => r.w.label },
      { title: 'Покупки', num: true, value: (r) => r.bought, text: (r) => formatInt(r.bought) },
      { title: 'Убийства', num: true, value: (r) => r.kills, text: weaponOnly((r) => formatInt(r.kills)) },
      { title: 'Выстрелы', num: true, value: (r) => r.shots, text: weaponOnly((r) => formatInt(r.shots)) },
      { title: 'Попадания', num: true, value: (r) => r.hits, text: weaponOnly((r) => formatInt(r.hits)) },
      { title: 'Эффективность', num: true, value: (r) => r.efficiency,
        text: weaponOnly((r) => formatFixed(r.efficiency)) },
      { title: 'Точность', num: true, value: (r) => r.accuracy,
        text: weaponOnly((r) => formatFixed(r.accuracy)) },
    ], rows);
  }

  // ---- teams ----

  const teamTotals = byItem('teams');
  const moneyAverages = TEAMS.map((_, t) => valueAt(moneyRows.get(t), 0));
  const lifetimeAverages = TEAMS.map((_, t) => valueAt(lifetimeRows.get(t), 0));
  const teamRespawns = TEAMS.map((_, t) => signed(valueAt(teamTotals.get(t), 2)));
  SortableTable(document.getElementById('teams-table'), [
    { title: 'Команда', value: (t) => TEAMS[t] },
    { title: 'Респавны', num: true, value: (t) => teamRespawns[t], text: (t) => formatInt(teamRespawns[t]) },
    { title: 'Деньги / респавн', num: true, value: (t) => moneyAverages[t], text: (t) => formatFixed(moneyAverages[t]) },
    { title: 'Время жизни / респавн, сек.', num: true, value: (t) => lifetimeAverages[t],
      text: (t) => formatFixed(lifetimeAverages[t]) },
  ], [0, 1, 2]);
  barChart(document.getElementById('money-chart'), TEAMS,
    [{ label: 'Деньги / респавн', data: moneyAverages, backgroundColor: [COLORS[8], COLORS[2], COLORS[1]] }]);
  barChart(document.getElementById('lifetime-chart'), TEAMS,
    [{ label: 'Время жизни / респавн', data: lifetimeAverages, backgroundColor: [COLORS[8], COLORS[2], COLORS[1]] }]);

  // The item table's blocks: a block row, a heading row of the price
  // columns, the items bought in the team.
  const itemBlocks = [];
  for (const row of (tables.get('items') || { rows: [] }).rows) {
    if (row[0] === 'b') itemBlocks.push({ team: row[1], columns: [], rows: [] });
    else if (row[0] === 'h' && itemBlocks.length > 0) itemBlocks[itemBlocks.length - 1].columns = row[2].slice(1);
    else if (row[0] === 'd' && itemBlocks.length > 0) itemBlocks[itemBlocks.length - 1].rows.push(row);
  }
  const itemsBox = document.getElementById('items');
  itemBlocks.forEach((block) => {
    itemsBox.appendChild(el('h4', '', TEAMS[block.team]));
    if (block.rows.length === 0) {
      itemsBox.appendChild(el('p', 'empty', 'Нет покупок.'));
      return;
    }
    const labels = block.columns.map((heading) => formatInt(Number(heading)));
    const datasets = block.rows.map((row, i) => {
      const counts = numbers(row);
      return {
        label: row[2][0],
        data: block.columns.map((_, k) => signed(counts.get(k) || 0)),
        backgroundColor: COLORS[i % COLORS.length],
      };
    });
    const box = el('div', 'chart');
    const canvas = el('canvas');
    canvas.id = 'items-chart-' + block.team;
    box.appendChild(canvas);
    itemsBox.appendChild(box);
    barChart(canvas, labels, datasets, {
      scales: { x: { stacked: true, title: { display: true, text: 'Цена' } },
        y: { stacked: true, ticks: countTicks, beginAtZero: true } },
      plugins: { legend: { display: true, position: 'right' } },
    });
  });
  document.body.dataset.ready = 'true';
})();
