// Quillmere in the browser. The engine, compiled to WebAssembly, rolls every
// die and writes every text; this module reads the choices, keeps the page's
// one random source and shows what the engine wrote. Nothing from a link or
// a box is ever parsed as HTML: all of it goes in through textContent. The
// one markup parsed is the engine's own picture, every text in it escaped
// by the engine.
import createQuillmere from './quillmere.js';
import { startKept } from './kept.js';
import { loadMade, saveMade } from './made.js';
import { showPeople } from './people.js';

const kMinInt32 = -2147483648;
const kMaxSeed = 4294967295;
// Longest piece of a link or a box quoted back in a notice.
const kQuotedLength = 40;

const $ = (id) => document.getElementById(id);
const form = $('choices');
const populationBox = $('population');
const generateButton = $('generate');
const explainBox = $('explain');
const status = $('status');

let engine;
try {
    engine = await createQuillmere();
} catch (error) {
    status.textContent = 'Quillmere could not start: this browser does not run WebAssembly.';
    throw error;
}
// Most counts in a roster are small: those need no commas and no call.
const grouped = (value) => (value < 1000 ? String(value) : engine.grouped(value));

// The engine's tables, read once: they never change.
const { minimum: kMinPopulation, maximum: kMaxPopulation } = engine.populationLimits();
const sizeClasses = engine.sizeClasses();
const raceNames = engine.raceNames();

// The four choices besides the population, with their link parameters. The
// build wrote their controls into the page from the engine's tables: the
// position is the code, and code 0 always leaves it to the dice.
const choices = [
    { field: 'size', param: 'size' },
    { field: 'alignment', param: 'align' },
    { field: 'powerCenter', param: 'power' },
    { field: 'racialMix', param: 'mix' },
];

// The formats a profile is copied or downloaded in, from the engine's table:
// a button for each in both groups (Copy only where the table says copying
// one is worth it), before the link's.
const formats = new Map(engine.formatTable().map((format) => [format.name, format]));
for (const [group, action] of [['copy-group', 'copy'], ['download-group', 'download']]) {
    const verb = action === 'copy' ? 'Copy' : 'Download';
    const offered = [...formats.values()].filter((format) => action === 'download' || format.copied);
    $(group).append(...offered.map(({ name, title }) => {
        const button = cell('button', title, { type: 'button' });
        button.dataset[action] = name;
        button.setAttribute('aria-label', `${verb} ${title}`);
        return button;
    }));
    $(group).append(...$(group).querySelectorAll('[data-copy="link"]'));
}

// The page's random source. It is seeded once, when the page opens, and
// every press draws on from its state. A run is a row of presses with the
// same choices: its first state and its length are what a link carries, so
// that `quillmere-cli --seed S --count N` ends with the same profile. Each
// profile made is kept as the state it started from, which makes it again
// exactly, at any time, in one press.
const page = { seed: 0, state: 0, run: null, made: [], shown: -1 };

function choiceCode(param) {
    return Number(form.elements[param].value);
}

function setChoice(param, code) {
    form.elements[param].value = String(code);
}

function requestWith(population) {
    const request = { population };
    for (const { field, param } of choices) {
        request[field] = choiceCode(param);
    }
    return request;
}

function sameRequest(a, b) {
    return ['population', ...choices.map((c) => c.field)].every((field) => a[field] === b[field]);
}

// `text` quoted for a notice, cut short so that a huge value stays one line.
function quoted(text) {
    const chars = Array.from(text);
    return `“${chars.slice(0, kQuotedLength).join('')}${chars.length > kQuotedLength ? '…' : ''}”`;
}

// A whole number from the box, or null: plain, or in groups of three as the
// page prints it ("1,500") or as many write it ("1 500"), one separator
// throughout. Negative numbers and 1 to 19 pass: the engine refuses them
// with its own sentence.
function readPopulation(text) {
    const trimmed = text.trim();
    const groups = /^-?[0-9]{1,3}(?:(,|[ \u00a0\u202f])[0-9]{3})?(?:\1[0-9]{3})*$/;
    if (!/^-?[0-9]+$/.test(trimmed) && !groups.test(trimmed)) {
        return null;
    }
    const value = Number(trimmed.replace(/[^-0-9]/g, ''));
    return value >= kMinInt32 && value <= kMaxPopulation ? value + 0 : null; // + 0: -0 is 0
}

function setPopulationNotice(text) {
    $('population-notice').textContent = text;
    // "true" spelt out: an empty aria-invalid reads as false.
    if (text === '') {
        populationBox.removeAttribute('aria-invalid');
    } else {
        populationBox.setAttribute('aria-invalid', 'true');
    }
}

function withProfile(state, request, use) {
    const profile = new engine.Profile(state, request);
    try {
        return use(profile);
    } finally {
        profile.delete();
    }
}

// One press of Generate Town with these choices. A notice given goes with
// the profile it is made with, and shows whenever that profile does.
function press(request, notice = '') {
    const made = withProfile(page.state, request, (profile) => {
        if (profile.refused()) {
            return null;
        }
        if (!page.run || !sameRequest(page.run.request, request)) {
            page.run = { seed: page.state, request, count: 0 };
        }
        page.run.count += 1;
        const entry = {
            seed: page.run.seed, n: page.run.count, request, state: page.state, notice };
        page.state = profile.nextState();
        // A reload opens the link of the profile last shown: the list has it.
        const last = page.made.at(-1);
        if (last && last.seed === entry.seed && last.n === entry.n && sameRequest(last.request, request)) {
            show(page.made.length - 1, profile);
            markShown();
            markFirstProfile();
            return last;
        }
        page.made.push(entry);
        const index = page.made.length - 1;
        const { size, population } = show(index, profile);
        entry.label = `${size}, ${grouped(population)}`;
        addToList(index, entry.label);
        markShown();
        saveMade(page.made);
        markFirstProfile();
        return entry;
    });
    if (!made) {
        setPopulationNotice(engine.refusalMessage());
    }
    return made;
}

// The first profile this page shows, for the benchmark to time.
let firstProfileMarked = false;
function markFirstProfile() {
    if (!firstProfileMarked) {
        performance.mark('quillmere-first-profile');
        firstProfileMarked = true;
    }
}

function linkFor({ seed, n, request }) {
    return new URL(`?${engine.linkQuery({ seed, n, request })}`, location.href).href;
}

// Where a document's link to its profile opens the page again: here.
const site = new URL('./', location.href).href;

// What the engine writes for the profile of entry in a format: a document
// as its town, named by the engine until a game master names it.
function written(profile, { seed, n }, kind, explain) {
    return profile.write(kind, explain, profile.town(seed, n), site);
}

// The engine's picture of the profile shown. It is drawn when it is near
// the screen or printed: a press with it out of sight costs nothing for it,
// and scrolling to it or printing draws the profile shown then. Until then
// the last one drawn keeps its place, hidden, so that nothing moves.
const picture = { shown: null, drawn: null, inView: false };
function drawPicture() {
    const entry = page.made[page.shown];
    if (!entry || picture.drawn === entry) {
        return;
    }
    picture.drawn = entry;
    // The engine's own SVG, every text in it escaped by the engine.
    $('picture').innerHTML = picture.shown
        ?? withProfile(entry.state, entry.request, (profile) => written(profile, entry, 'svg', false));
    $('picture').classList.remove('stale');
}
function showPicture(profile, entry) {
    picture.drawn = null;
    if (picture.inView) {
        picture.shown = written(profile, entry, 'svg', false);
        drawPicture();
    } else {
        picture.shown = null;
        $('picture').classList.add('stale');
    }
}
new IntersectionObserver(([{ isIntersecting }]) => {
    picture.inView = isIntersecting;
    if (isIntersecting) {
        drawPicture();
    }
}, { rootMargin: '200px' }).observe($('picture'));
addEventListener('beforeprint', drawPicture);

// Shows the index-th profile made: the text exactly as the engine wrote it,
// the readable view beside it, its link, and the dice if asked for. Returns
// the profile's data.
function show(index, profile) {
    if (!profile) {
        const { state, request } = page.made[index];
        return withProfile(state, request, (again) => show(index, again));
    }
    const entry = page.made[index];
    const data = JSON.parse(profile.write('json', false));
    showProfileText(profile.text());
    showPicture(profile, entry);
    if (explainBox.checked) {
        $('rolls').textContent = profile.rolls();
    }
    $('dice').hidden = !explainBox.checked;
    showReadable(data);
    showPeople(profile.names(entry.seed, entry.n));

    const link = linkFor(entry);
    $('link').href = link;
    $('link').hidden = false;
    showAddress(link);
    status.textContent = entry.seed === page.seed
        ? `Profile ${entry.n} of seed ${entry.seed}.`
        : `Profile ${entry.n} of seed ${entry.seed}. That seed is where the dice stood `
            + 'when these choices were first used, after the profiles before them.';
    $('link-notice').textContent = entry.notice;
    $('link-notice').hidden = entry.notice === '';
    $('size-note').textContent = sizeNote(entry.request, data);
    $('action-status').textContent = '';
    $('actions').hidden = false;
    page.shown = index;
    return data;
}

// The profile's text as the engine wrote it, with each entry of a line ("4
// level-2;", "Humans: 14,989;") kept whole, so that a narrow screen breaks a
// line only between entries. The spans add no characters: what is copied
// or printed is the engine's text, byte for byte.
function showProfileText(text) {
    const pieces = [];
    for (const line of text.split(/(?<=\n)/)) {
        if (!line.includes(';')) {
            pieces.push(line);
            continue;
        }
        for (const part of line.split(/(?<=;)(?=\s)/)) {
            const [, space, entry, end] = part.match(/^(\s*)(.*?)(\s*)$/s);
            pieces.push(space, cell('span', entry), end);
        }
    }
    $('profile').replaceChildren(...pieces.filter((piece) => piece !== ''));
}

// A chosen size that the given population overrode, said beside the choice.
function sizeNote(request, data) {
    const chosen = sizeClasses[request.size - 1]?.name;
    if (request.population === 0 || !chosen || chosen === data.size) {
        return '';
    }
    return `The population of ${grouped(request.population)} made this a ${data.size}, `
        + `not a ${chosen}: a population given decides the size.`;
}

// The list of profiles made marks the one shown.
function markShown() {
    const list = $('history');
    list.querySelector('[aria-current]')?.removeAttribute('aria-current');
    list.querySelector(`[data-index="${page.shown}"]`).setAttribute('aria-current', 'true');
}

// The address bar follows the profile shown, so that a reload shows it
// again, and each profile of the visit is a step of the browser's history,
// so that Back and Forward go through them. The visit's first profile
// stands in for the page it opened on: Back from it leaves. Browsers stop
// listening to a page that changes its address many times a second (Enter
// held down), so only the last change of a burst goes. The first is one
// change: it goes as soon as the opening's script has read the address it
// opened with (a shared town's fragment), and a press soon after the page
// opened is a step of its own, not merged into the opening.
let pendingAddress = null;
let addressShown = false;
function showAddress(link) {
    if (!addressShown) {
        addressShown = true;
        setTimeout(() => {
            if (link !== location.href) {
                history.replaceState(null, '', link);
            }
        });
        return;
    }
    if (pendingAddress === null) {
        setTimeout(() => {
            if (pendingAddress !== location.href) {
                history.pushState(null, '', pendingAddress);
            }
            pendingAddress = null;
        }, 100);
    }
    pendingAddress = link;
}

function cell(tag, text, attributes = {}) {
    const element = document.createElement(tag);
    element.textContent = text;
    Object.assign(element, attributes);
    return element;
}

function showReadable(data) {
    const figures = [
        ['Size', data.size],
        ['Population', grouped(data.population)],
        ['Power center', data.powerCenter],
        ['Alignment', data.alignment],
        ['Gold piece limit', `${grouped(data.goldPieceLimit)} gp`],
        ['Ready cash', `${grouped(data.readyCash)} gp`],
        ['Racial mix', data.racialMix],
        ['Guards', grouped(data.guards)],
        ['Militia', grouped(data.militia)],
        ['Sheriff', data.sheriff ? `${data.sheriff.class}, level ${data.sheriff.level}` : 'None'],
    ];
    $('figures').replaceChildren(...figures.flatMap(([term, value]) => {
        const row = document.createElement('div');
        row.append(cell('dt', term), cell('dd', value));
        return row;
    }));

    const counts = Object.values(data.races);
    $('races').tBodies[0].replaceChildren(...raceNames.map((name, i) => {
        const row = document.createElement('tr');
        row.append(cell('th', name, { scope: 'row' }), cell('td', grouped(counts[i])));
        return row;
    }));

    // Classes down, levels across, highest first; only levels someone holds.
    const levels = [...new Set(data.classes.flatMap((c) => Object.keys(c.levels).map(Number)))]
        .sort((a, b) => b - a);
    const roster = $('roster');
    const top = document.createElement('tr');
    top.append(cell('th', 'Class', { scope: 'col', rowSpan: 2 }),
        cell('th', 'Inhabitants at level', { scope: 'colgroup', colSpan: levels.length }));
    const numbers = document.createElement('tr');
    numbers.append(...levels.map((level) => cell('th', String(level), { scope: 'col' })));
    roster.tHead.replaceChildren(top, numbers);
    roster.tBodies[0].replaceChildren(...data.classes.map((c) => {
        const row = document.createElement('tr');
        row.append(cell('th', c.class, { scope: 'row' }),
            ...levels.map((level) => cell('td', level in c.levels ? grouped(c.levels[level]) : '')));
        return row;
    }));
    $('readable').hidden = false;
}

function addToList(index, label) {
    const button = cell('button', label, { type: 'button' });
    button.dataset.index = String(index);
    const item = document.createElement('li');
    item.append(button);
    $('history').prepend(item);
    $('made').hidden = false;
}

function output(kind) {
    const entry = page.made[page.shown];
    return withProfile(entry.state, entry.request,
        (profile) => written(profile, entry, kind, explainBox.checked));
}

async function copy(text) {
    try {
        await navigator.clipboard.writeText(text);
    } catch {
        // No clipboard API (a page served over plain http): the old way.
        const scratch = cell('textarea', text, { readOnly: true });
        scratch.className = 'offscreen';
        document.body.append(scratch);
        scratch.select();
        const copied = document.execCommand('copy');
        scratch.remove();
        if (!copied) {
            throw new Error('copy refused');
        }
    }
}

function download(kind) {
    const { seed, n, request } = page.made[page.shown];
    const { mediaType, extension } = formats.get(kind);
    const url = URL.createObjectURL(new Blob([output(kind)], { type: `${mediaType};charset=utf-8` }));
    const anchor = cell('a', '', { href: url, download: engine.fileName({ seed, n, request }, extension) });
    anchor.click();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    $('action-status').textContent = `Saved ${anchor.download}.`;
}

// The parameters a link may carry, from the link's table in the engine's
// formats, each checked on its own: a bad one is ignored, its default used,
// and the notice names it.
function linkRules() {
    const rules = {};
    for (const { name, minimum, maximum } of engine.linkParameters()) {
        const what = choices.some(({ param }) => param === name) ? 'a code' : 'a whole number';
        rules[name] = { min: minimum, max: maximum, accepted: `${what} from ${minimum} to ${maximum}` };
    }
    rules.pop.accepted = `0, or a whole number from ${kMinPopulation} to ${kMaxPopulation}`;
    rules.pop.refused = (value) => engine.isRefusedPopulation(value);
    return rules;
}

// The rules never change: made once, not on every link read (the print
// head reads the shown link on every press).
let pageRules;

function readLink(search) {
    pageRules ??= linkRules();
    const params = new URLSearchParams(search);
    const values = {};
    const seen = new Set();
    const ignored = [];
    for (const [name, text] of params) {
        // Own rules only: "constructor" or "__proto__" would find Object's.
        const rule = Object.hasOwn(pageRules, name) ? pageRules[name] : undefined;
        const value = /^[0-9]{1,10}$/.test(text) ? Number(text) : NaN;
        if (!rule) {
            ignored.push(`${quoted(name)} (not a link parameter)`);
        } else if (seen.has(name)) {
            ignored.push(`${name}=${quoted(text)} (${name} was already given)`);
        } else if (value >= rule.min && value <= rule.max && !rule.refused?.(value)) {
            values[name] = value;
        } else {
            ignored.push(`${name}=${quoted(text)} (${rule.accepted})`);
        }
        seen.add(name);
    }
    return { values, ignored, makesProfile: params.has('seed') || params.has('n') };
}

// Opens a link as the page opens one: its choices set, its profile made
// (pressing goes on from it), or only its choices when it names no seed or
// n. Returns whether it made a profile.
function openLink(href) {
    const link = readLink(new URL(href).search);
    const { values } = link;
    for (const { param } of choices) {
        setChoice(param, values[param] ?? 0);
    }
    populationBox.value = String(values.pop ?? 0);
    summarize();
    const notice = link.ignored.length === 0 ? ''
        : 'This link had parameters that were ignored, with defaults used instead: '
            + `${link.ignored.join('; ')}.`;

    // Like the desktop window: the clock in whole seconds, unless a link says.
    page.seed = values.seed ?? Math.floor(Date.now() / 1000) % (kMaxSeed + 1);
    page.state = page.seed;
    status.textContent = values.seed === undefined
        ? `Dice seeded with ${page.seed}, the clock when the page opened. Choose and press Generate Town.`
        : `Dice seeded with ${page.seed} from the link.`;

    if (!link.makesProfile) {
        $('link-notice').textContent = notice;
        $('link-notice').hidden = notice === '';
        return false;
    }
    const n = values.n ?? 1;
    const request = requestWith(values.pop ?? 0);
    page.state = engine.stateAfter(page.seed, request, n - 1);
    page.run = { seed: page.seed, request, count: n - 1 };
    press(request, notice);
    return true;
}

// Back or Forward, or a kept town opened: the profile of that link, from
// the list of profiles made when it is there, else made as a link makes it.
function showLink(href) {
    const { values, ignored, makesProfile } = readLink(new URL(href).search);
    const request = requestOf(values);
    const index = ignored.length > 0 || !makesProfile ? -1 : page.made.findIndex((entry) => (
        entry.seed === values.seed && entry.n === (values.n ?? 1) && sameRequest(entry.request, request)));
    if (index >= 0) {
        show(index);
        markShown();
    } else if (!openLink(href)) {
        return;
    }
    showLinkedProfile();
}
addEventListener('popstate', () => {
    // A step to the profile already shown (only the fragment differed) is none.
    if ($('link').hidden || new URL($('link').href).search !== location.search) {
        showLink(location.href);
    }
});

// A link opened to its profile (on a narrow screen fold.js has folded the
// choices): the profile is brought into view and its heading focused, which
// tells a screen reader where the page now stands.
function showLinkedProfile() {
    const heading = $('result-title');
    heading.focus({ preventScroll: true });
    // Scrolled only when the profile would start low on the screen, and then
    // to the folded choices if the profile still starts well in sight below
    // them, so that their summary shows too.
    const top = $('profile').getBoundingClientRect().top;
    if (top > 0.6 * innerHeight) {
        const below = top - form.getBoundingClientRect().top < 0.75 * innerHeight;
        (below ? form : heading).scrollIntoView({ block: 'start' });
    }
}

// The folded choices read as one line: "Choices: Metropolis, Chaotic Evil",
// the ones left to the dice unsaid.
const fold = $('choices-fold');
const narrow = matchMedia(fold.dataset.narrow);
function summarize() {
    const names = choices.filter(({ param }) => choiceCode(param) > 0).map(({ param }) => {
        const code = choiceCode(param);
        const control = form.elements[param];
        return param === 'size' ? sizeClasses[code - 1].name
            : control instanceof HTMLSelectElement ? control.options[code].text
                : control[code].labels[0].textContent.trim();
    });
    const population = populationBox.value.trim();
    if (population !== '0' && population !== '') {
        names.push(`population ${population}`);
    }
    $('choices-summary').textContent =
        `Choices: ${names.length === 0 ? 'all left to the dice' : names.join(', ')}`;
}
form.addEventListener('change', summarize);
form.addEventListener('input', summarize);
// Wide enough to show both, the choices never stay folded.
narrow.addEventListener('change', () => {
    if (!narrow.matches) {
        fold.open = true;
    }
});

form.addEventListener('submit', (event) => {
    event.preventDefault();
    const population = readPopulation(populationBox.value);
    if (population === null) {
        const given = populationBox.value.trim();
        const what = given === '' ? 'The population box is empty' : `${quoted(given)} is not a population`;
        setPopulationNotice(`${what}; type a whole number from 0 to ${grouped(kMaxPopulation)}, `
            + 'where 0 rolls it.');
        populationBox.focus();
        return;
    }
    setPopulationNotice('');
    if (!press(requestWith(population))) {
        populationBox.focus();
        return;
    }
    // On a phone the profile is below the choices: bring it into view.
    requestAnimationFrame(() => {
        const profile = $('profile');
        if (profile.getBoundingClientRect().top > innerHeight) {
            profile.scrollIntoView({ block: 'start' });
        }
    });
});

// Only the dice section follows the box at once; copying and saving read it
// when they run.
explainBox.addEventListener('change', () => {
    if (page.shown < 0) {
        return;
    }
    if (explainBox.checked) {
        const { state, request } = page.made[page.shown];
        $('rolls').textContent = withProfile(state, request, (profile) => profile.rolls());
    }
    $('dice').hidden = !explainBox.checked;
    // A copy or save made before had the dice as the box stood then.
    $('action-status').textContent = '';
});

$('history').addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (button) {
        show(Number(button.dataset.index));
        markShown();
    }
});

$('actions').addEventListener('click', async (event) => {
    const button = event.target.closest('button[data-copy], button[data-download]');
    if (!button) {
        return;
    }
    const actionStatus = $('action-status');
    if (button.dataset.download) {
        download(button.dataset.download);
        return;
    }
    const kind = button.dataset.copy;
    const what = kind === 'link' ? 'the link' : `the profile as ${formats.get(kind).title}`;
    try {
        await copy(kind === 'link' ? $('link').href : output(kind));
        actionStatus.textContent = `Copied ${what}.`;
    } catch {
        actionStatus.textContent =
            `The browser did not allow copying ${what}; select it and copy it by hand.`;
    }
});

// ---- Kept towns and the lasting list of profiles made (kept.js, made.js) ----

// The request a link's values make, missing ones at their defaults.
function requestOf(values) {
    const request = { population: values.pop ?? 0 };
    for (const { field, param } of choices) {
        request[field] = values[param] ?? 0;
    }
    return request;
}

// The profiles made earlier in this tab, each checked as a link is.
function restoreMade() {
    page.made = loadMade((stored) => {
        const { seed, n, state, label } = stored ?? {};
        const request = stored?.request ?? {};
        if (!Number.isSafeInteger(state) || state < 0 || state > kMaxSeed || typeof label !== 'string') {
            return null;
        }
        const params = { seed, n, pop: request.population };
        for (const { field, param } of choices) {
            params[param] = request[field];
        }
        const { values, ignored } = readLink(new URLSearchParams(
            Object.entries(params).map(([name, value]) => [name, String(value)])));
        return ignored.length > 0
            ? null
            : { seed: values.seed, n: values.n, request: requestOf(values), state, label };
    });
    page.made.forEach((entry, index) => addToList(index, entry.label));
}

const kept = startKept({
    engine, readLink, linkFor, requestOf, quoted, copy, grouped, sizeClasses, showLink,
});

// ---- end of kept towns ----

restoreMade();
const linked = openLink(location.href);
kept.opened();
generateButton.disabled = false;
if (linked) {
    showLinkedProfile();
} else if (document.activeElement === document.body) {
    // As in the window: Enter at once makes a profile.
    generateButton.focus({ preventScroll: true });
}
// Offline use: registered once the page has loaded, so that the worker's
// caching does not compete with the first profile.
if ('serviceWorker' in navigator) {
    const register = () => navigator.serviceWorker.register('sw.js').catch(() => {
        // The page works without it, only not offline.
    });
    if (document.readyState === 'complete') {
        register();
    } else {
        addEventListener('load', register, { once: true });
    }
}
