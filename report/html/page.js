// The page's script: builds every table and chart from the data element,
// which holds the tables' rows (report/html/page_table_writer.h); the page
// shows their numbers and computes none of its own (the figures beyond the
// report, such as the leading items or the shares of the body's parts, are
// tables of their own). Every text from the data reaches the page through
// textContent, an attribute or a canvas, never as markup.
// Numbers are shown as the report shows them (a counter as a signed 32-bit
// value, a ratio with two decimals rounded like printf's "%.2f"), written
// the Russian way: a decimal comma and thousands grouped with no-break
// spaces, as the page's writer groups the counts it fills in.
// Every sortable header is a button with aria-sort; a player's details open
// in a modal dialog over the table, by mouse or keyboard.
'use strict';
(function () {
  const data = JSON.parse(document.getElementById('page-data').textContent);
  const TEAMS = ['DM Team', 'Green Team', 'Blue Team'];
  const TEAM_COLORS = ['#4a5568', '#3a8f4b', '#2f6db5'];
  const ACCENT = '#b3261e';
  const BLUE = '#2f6db5';
  // The series of one chart: no two alike. The last one, grey, is for
  // "the others".
  const SERIES = ['#4e79a7', '#f28e2b', '#e15759', '#76b7b2', '#59a14f', '#edc948', '#b07aa1',
    '#ff9da7'];
  const OTHERS = '#bab0ac';

  // ---- the tables' rows ----

  // A row is [kind, item, [texts...], [skip, value, ...]]: its leading text
  // cells, then the cells from the first number on, present ones only (the
  // others read 0), each after the count of cells left out before it.
  const tables = new Map(data.tables.map((table) => [table.id, table]));
  function allRowsOf(id) {
    const table = tables.get(id);
    return table ? table.rows : [];
  }
  function rowsOf(id, kind) {
    return allRowsOf(id).filter((row) => row[0] === (kind || 'd'));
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
  // A table of blocks (one per team): {team, columns, rows} each.
  function blocksOf(id) {
    const blocks = [];
    for (const row of allRowsOf(id)) {
      const block = blocks[blocks.length - 1];
      if (row[0] === 'b') blocks.push({ team: row[1], columns: [], rows: [] });
      else if (row[0] === 'h' && block) block.columns = row[2].slice(1);
      else if (row[0] === 'd' && block) block.rows.push(row);
    }
    return blocks;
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
  function button(text, className) {
    const node = el('button', className, text);
    node.type = 'button';
    return node;
  }

  // A table whose headers are buttons that sort it. columns: [{title, num,
  // value(row), text(row), tooltip(row), shade(row)}]; `text` defaults to
  // the value, `tooltip` gives a cell's title and `shade` its background
  // (a heat map). options: {pageSize, pager, onOpen(row, index, opener),
  // filter, caption, className}. With onOpen, the first cell of each row
  // is a button that opens the row, as is a click anywhere on the row.
  function SortableTable(container, columns, rows, options) {
    options = options || {};
    let order = rows.map((_, i) => i);
    let shown = order;
    let sortColumn = -1;
    let descending = false;
    let page = 0;
    let selected = -1;
    const table = el('table', options.className || '');
    if (options.caption) table.appendChild(el('caption', 'visually-hidden', options.caption));
    const head = el('thead');
    const headRow = el('tr');
    const body = el('tbody');
    const headers = columns.map((column, c) => {
      const th = el('th', 'sortable' + (column.num ? ' num' : ''));
      th.scope = 'col';
      th.setAttribute('aria-sort', 'none');
      const sort = button(column.title);
      sort.addEventListener('click', () => sortBy(c));
      th.appendChild(sort);
      headRow.appendChild(th);
      return th;
    });
    head.appendChild(headRow);
    table.append(head, body);
    container.replaceChildren(table);

    function cellText(column, row) {
      return column.text ? column.text(row) : String(column.value(row));
    }
    function sortBy(c) {
      descending = sortColumn === c ? !descending : Boolean(columns[c].num);
      sortColumn = c;
      const column = columns[c];
      const keys = rows.map(column.value);
      const sign = descending ? -1 : 1;
      order = rows.map((_, i) => i).sort((a, b) => {
        const x = keys[a], y = keys[b];
        const cmp = column.num ? (x < y ? -1 : (x > y ? 1 : 0)) : String(x).localeCompare(String(y), 'ru');
        return cmp !== 0 ? sign * cmp : a - b;
      });
      headers.forEach((th, i) => {
        th.setAttribute('aria-sort', i !== c ? 'none' : (descending ? 'descending' : 'ascending'));
      });
      applyFilter();
    }
    function applyFilter() {
      shown = options.filter ? order.filter(options.filter) : order;
      page = 0;
      render();
    }
    function open(index, tr) {
      selected = index;
      body.querySelectorAll('tr.selected').forEach((r) => r.classList.remove('selected'));
      tr.classList.add('selected');
      options.onOpen(rows[index], index, tr.querySelector('button.open'));
    }
    function render() {
      const size = options.pageSize || shown.length || 1;
      const pages = Math.max(1, Math.ceil(shown.length / size));
      page = Math.min(page, pages - 1);
      const fragment = document.createDocumentFragment();
      for (const index of shown.slice(page * size, (page + 1) * size)) {
        const tr = el('tr', options.onOpen ? 'clickable' : '');
        if (index === selected) tr.classList.add('selected');
        tr.dataset.row = String(index);
        columns.forEach((column, c) => {
          const text = cellText(column, rows[index]);
          const td = el('td', column.num ? 'num' : 'name');
          if (options.onOpen && c === 0) td.appendChild(button(text, 'open'));
          else td.textContent = text;
          if (column.tooltip) td.title = column.tooltip(rows[index]);
          if (column.shade) {
            const shade = column.shade(rows[index]);
            if (shade) td.style.backgroundColor = shade;
          }
          tr.appendChild(td);
        });
        if (options.onOpen) tr.addEventListener('click', () => open(index, tr));
        fragment.appendChild(tr);
      }
      body.replaceChildren(fragment);
      if (options.pager) renderPager(pages);
    }
    // The pager's buttons are made once, so that one keeps the focus
    // while the reader pages with the keyboard.
    let pager = null;
    function renderPager(pages) {
      if (!pager) {
        pager = { previous: button('‹ Назад'), info: el('span', 'page-info'), next: button('Вперёд ›') };
        pager.info.setAttribute('aria-live', 'polite');
        pager.previous.addEventListener('click', () => { page -= 1; render(); });
        pager.next.addEventListener('click', () => { page += 1; render(); });
        options.pager.replaceChildren(pager.previous, pager.info, pager.next);
      }
      pager.previous.disabled = page === 0;
      pager.next.disabled = page >= pages - 1;
      if (document.activeElement === pager.next && pager.next.disabled) pager.previous.focus();
      if (document.activeElement === pager.previous && pager.previous.disabled) pager.next.focus();
      pager.info.textContent = 'Страница ' + formatInt(page + 1) + ' из ' + formatInt(pages) +
        ' (строк: ' + formatInt(shown.length) + ')';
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
  function axisTitle(text) {
    return { display: true, text };
  }
  function barChart(canvas, labels, datasets, extra) {
    const options = Object.assign({
      scales: { x: { ticks: {} }, y: { ticks: numberTicks, beginAtZero: true } },
      plugins: { legend: { display: datasets.length > 1 } },
    }, extra || {});
    return new Chart(canvas, { type: 'bar', data: { labels, datasets }, options });
  }
  // A legend as a list of the page, which wraps where the chart is narrow:
  // entries [{label, color}].
  function htmlLegend(entries) {
    const list = el('ul', 'legend');
    for (const entry of entries) {
      const item = el('li');
      const swatch = el('span', 'swatch');
      swatch.style.backgroundColor = entry.color;
      item.append(swatch, el('span', 'legend-label', entry.label));
      list.appendChild(item);
    }
    return list;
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
  const partRows = byItem('bodyParts');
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
  document.getElementById('count-players').textContent = formatInt(playerRows.length);
  document.getElementById('count-weapons').textContent = formatInt(weaponRows.length);
  document.getElementById('count-hits').textContent =
    formatInt(signed(valueAt(rowsOf('hitRecords', 't')[0], 0)));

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
  SortableTable(document.getElementById('weapons-table'), weaponColumns, weapons, { caption: 'Оружие' });

  const killsBox = document.getElementById('kills-chart-box');
  killsBox.style.height = Math.max(200, 60 + 24 * weaponRows.length) + 'px';
  barChart(document.getElementById('kills-chart'), weaponRows.map((w) => w.label),
    [{ label: 'Убийства', data: weaponRows.map((w) => signed(w.kills)), backgroundColor: ACCENT }],
    { indexAxis: 'y', scales: { x: { ticks: countTicks, beginAtZero: true, title: axisTitle('Убийства') },
      y: { ticks: { autoSkip: false } } } });

  // ---- one weapon ----

  const select = document.getElementById('weapon-select');
  weaponRows.forEach((w, i) => select.appendChild(new Option(w.label, String(i))));

  // Hits by distance: each weapon's own columns, up to its last one with a
  // hit, or all the table's columns when the reader asks for one scale.
  const rangeCommon = document.getElementById('range-common');
  const rangeColumns = Math.max(0, headingOf('range').length - 1);
  function rangeLabel(k) { return formatInt(k) + '–' + formatInt(k + 1); }
  const rangeChart = barChart(document.getElementById('range-chart'), [],
    [{ label: 'Попадания', data: [], backgroundColor: BLUE }],
    { scales: { x: { title: axisTitle('Дальность, единиц карты') },
      y: { ticks: countTicks, beginAtZero: true, title: axisTitle('Попадания') } } });

  // The bone columns of the bone tables, with their Russian names and
  // parts of the body.
  const bones = rowsOf('boneLabels').map((row) => ({ id: row[2][0], label: row[2][1] }));
  const boneChart = barChart(document.getElementById('bone-chart'), [],
    [{ label: 'Попадания', data: [], backgroundColor: BLUE },
      { label: 'Смертельные попадания', data: [], backgroundColor: ACCENT }],
    { indexAxis: 'y',
      scales: { x: { ticks: countTicks, beginAtZero: true, title: axisTitle('Попадания') },
        y: { ticks: { autoSkip: false } } },
      plugins: { tooltip: { callbacks: { title: (items) => boneTitle(shownBones[items[0].dataIndex]) } } } });
  let shownBones = [];
  function boneTitle(bone) {
    return bone.label === bone.id ? bone.id : bone.label + ' (' + bone.id + ')';
  }

  // The body figure: the parts' names are the body part table's headings;
  // its rows hold each part's hits and share.
  const partHeading = headingOf('bodyParts');
  const partCount = Math.max(0, (partHeading.length - 2) / 2);
  const partNames = partHeading.slice(2, 2 + partCount);
  const figureParts = Array.from(document.querySelectorAll('#body-figure [data-part]'));

  function showRange(w) {
    const counts = numbers(rangeRows.get(w.item));
    // Present cells are the columns with hits.
    let columns = 0;
    for (const k of counts.keys()) columns = Math.max(columns, k + 1);
    if (rangeCommon.checked) columns = rangeColumns;
    const labels = [];
    const values = [];
    for (let k = 0; k < columns; k += 1) {
      labels.push(rangeLabel(k));
      values.push(signed(counts.get(k) || 0));
    }
    rangeChart.data.labels = labels;
    rangeChart.data.datasets[0].data = values;
    rangeChart.update();
  }

  function showBones(w) {
    const hitsByBone = numbers(boneRows.get(w.item));
    const lethalByBone = numbers(lethalRows.get(w.item));
    const list = [];
    bones.forEach((bone, b) => {
      const hits = hitsByBone.get(b + 1) || 0;
      const lethal = lethalByBone.get(b + 1) || 0;
      if (hits !== 0 || lethal !== 0) list.push({ id: bone.id, label: bone.label, column: b, hits, lethal });
    });
    // Most hits first; then most lethal hits, then the tables' order.
    list.sort((x, y) => (y.hits - x.hits) || (y.lethal - x.lethal) || (x.column - y.column));
    shownBones = list;
    boneChart.data.labels = list.map((b) => b.label);
    boneChart.data.datasets[0].data = list.map((b) => signed(b.hits));
    boneChart.data.datasets[1].data = list.map((b) => signed(b.lethal));
    document.getElementById('bone-chart-box').style.height = Math.max(160, 80 + 30 * list.length) + 'px';
    boneChart.resize();
    boneChart.update();
    SortableTable(document.getElementById('bone-table'), [
      { title: 'Кость', value: (b) => b.label, tooltip: (b) => b.id },
      { title: 'Имя в файлах', value: (b) => b.id },
      { title: 'Попадания', num: true, value: (b) => signed(b.hits), text: (b) => formatInt(signed(b.hits)) },
      { title: 'Смертельные', num: true, value: (b) => signed(b.lethal), text: (b) => formatInt(signed(b.lethal)) },
    ], list, { caption: 'Попадания по костям' });
  }

  function showParts(w) {
    const cells = numbers(partRows.get(w.item));
    const parts = partNames.map((name, p) => ({
      name, part: p, hits: cells.get(1 + p) || 0, share: cells.get(1 + partCount + p) || 0,
    }));
    let top = 0;
    for (const part of parts.slice(0, figureParts.length)) top = Math.max(top, part.share);
    for (const node of figureParts) {
      const part = parts[Number(node.dataset.part)];
      if (!part) continue;
      node.setAttribute('fill-opacity', String(part.share === 0 ? 0 : 0.12 + 0.88 * part.share / top));
      let title = node.querySelector('title');
      if (!title) {
        title = document.createElementNS('http://www.w3.org/2000/svg', 'title');
        node.appendChild(title);
      }
      title.textContent = part.name + ': ' + formatInt(signed(part.hits)) + ' (' + formatFixed(part.share) + ' %)';
    }
    document.getElementById('scale-max').textContent = formatFixed(top) + ' %';
    const legend = document.getElementById('body-legend');
    const hit = parts.filter((part) => part.hits !== 0).sort((x, y) => (y.share - x.share) || (x.part - y.part));
    legend.replaceChildren(...hit.map((part) => el('li', '',
      part.name + ': ' + formatFixed(part.share) + ' % (' + formatInt(signed(part.hits)) + ')')));
    if (hit.length === 0) legend.replaceChildren(el('li', 'empty', 'Нет попаданий с именем кости.'));
    return signed(valueAt(partRows.get(w.item), 0));
  }

  function showWeapon(i) {
    const w = weaponRows[i];
    showRange(w);
    showBones(w);
    const boneHits = showParts(w);
    document.getElementById('weapon-summary').textContent = 'Попадания: ' + formatInt(signed(w.hitCount)) +
      ', из них с именем кости: ' + formatInt(boneHits);
  }
  select.addEventListener('change', () => showWeapon(Number(select.value)));
  rangeCommon.addEventListener('change', () => {
    if (weaponRows.length > 0) showRange(weaponRows[Number(select.value)]);
  });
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
    onOpen: showPlayer,
    caption: 'Игроки',
  });
  search.addEventListener('input', () => {
    needle = search.value.toLowerCase();
    playersTable.refilter();
  });

  // Per team: the money and lifetime tables' rows, by team.
  const moneyRows = byItem('money');
  const lifetimeRows = byItem('lifetime');
  const boughtRows = byItem('bought');

  // The details dialog: modal, over the table; Escape or its button closes
  // it and the focus goes back to the name that opened it.
  const dialog = document.getElementById('player-details');
  let opener = null;
  document.getElementById('player-close').addEventListener('click', () => dialog.close());
  dialog.addEventListener('click', (event) => {
    // A click on the backdrop lands on the dialog outside its box.
    const box = dialog.getBoundingClientRect();
    if (event.target === dialog && (event.clientX < box.left || event.clientX > box.right ||
        event.clientY < box.top || event.clientY > box.bottom)) dialog.close();
  });
  dialog.addEventListener('close', () => {
    if (opener && opener.isConnected) opener.focus();
  });

  function showPlayer(p, _, openedBy) {
    opener = openedBy;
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
    ], teamRows, { caption: 'По командам' });
    const cell = (rows, item) => numbers(rows.get(item)).get(column) || 0;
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
    ], rows, { caption: 'По оружию' });
    if (!dialog.open) dialog.showModal();
    document.getElementById('player-close').focus();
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
  ], [0, 1, 2], { caption: 'Команды' });
  barChart(document.getElementById('money-chart'), TEAMS,
    [{ label: 'Деньги / респавн', data: moneyAverages, backgroundColor: TEAM_COLORS }]);
  barChart(document.getElementById('lifetime-chart'), TEAMS,
    [{ label: 'Время жизни / респавн', data: lifetimeAverages, backgroundColor: TEAM_COLORS }]);

  // Item purchases per team: a stacked bar per price column of the leading
  // items (the leading items table: the most bought, then the others as
  // one row without an item), each in its own colour, with a legend that
  // wraps; under it the whole item table of the team as a heat map.
  const fullBlocks = new Map(blocksOf('items').map((block) => [block.team, block]));
  const itemsBox = document.getElementById('items');
  blocksOf('itemsTop').forEach((block) => {
    itemsBox.appendChild(el('h4', '', TEAMS[block.team]));
    if (block.rows.length === 0) {
      itemsBox.appendChild(el('p', 'empty', 'Нет покупок.'));
      return;
    }
    const labels = block.columns.map((heading) => formatInt(Number(heading)));
    let named = 0;
    const datasets = block.rows.map((row) => {
      const counts = numbers(row);
      return {
        label: row[2][0],
        data: block.columns.map((_, k) => signed(counts.get(k) || 0)),
        backgroundColor: row[1] === null ? OTHERS : SERIES[named++ % SERIES.length],
      };
    });
    const box = el('div', 'chart');
    const canvas = el('canvas');
    canvas.id = 'items-chart-' + block.team;
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', 'Покупки по цене, ' + TEAMS[block.team]);
    box.appendChild(canvas);
    itemsBox.appendChild(box);
    const legend = htmlLegend(datasets.map((d) => ({ label: d.label, color: d.backgroundColor })));
    legend.id = 'items-legend-' + block.team;
    itemsBox.appendChild(legend);
    barChart(canvas, labels, datasets, {
      scales: { x: { stacked: true, title: axisTitle('Цена') },
        y: { stacked: true, ticks: countTicks, beginAtZero: true, title: axisTitle('Покупки') } },
      plugins: { legend: { display: false } },
    });

    const full = fullBlocks.get(block.team);
    if (!full) return;
    let top = 0;
    const items = full.rows.map((row) => {
      const counts = numbers(row);
      const values = full.columns.map((_, k) => counts.get(k) || 0);
      for (const v of values) top = Math.max(top, v);
      return { label: row[2][0], values };
    });
    const shade = (v) => (v === 0 || top === 0 ? '' : 'rgba(47, 109, 181, ' + (0.08 + 0.62 * v / top).toFixed(3) + ')');
    const details = el('details', 'items-all');
    details.appendChild(el('summary', '', 'Все предметы команды (' + formatInt(items.length) + ')'));
    const wrap = el('div', 'table-wrap');
    details.appendChild(wrap);
    itemsBox.appendChild(details);
    SortableTable(wrap, [{ title: 'Предмет', value: (r) => r.label }].concat(full.columns.map((heading, k) => ({
      title: formatInt(Number(heading)), num: true,
      value: (r) => signed(r.values[k]), text: (r) => formatInt(signed(r.values[k])),
      shade: (r) => shade(r.values[k]),
    }))), items, { className: 'heat', caption: 'Покупки по цене, ' + TEAMS[block.team] });
  });
  document.body.dataset.ready = 'true';
})();
