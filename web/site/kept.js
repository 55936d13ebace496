// Kept towns: the profiles a game master means to use, each with a name and
// notes, kept in this browser, listed, searched, shared, exported, imported
// and printed. A kept town is its link's parameters: every profile shown for
// it is made again by the engine, so it is always exactly the profile that
// was kept. This module holds the towns and what changes them; the list,
// the files, the town beside its profile and sharing have modules of their
// own. Nothing from storage, a file, a link or a box is parsed as HTML.
import { $, plural } from './dom.js';
import { startFiles } from './keptfiles.js';
import { KeptList } from './keptlist.js';
import { startProfileTown } from './keptprofile.js';
import { offerShared } from './keptshare.js';
import { keptTownName } from './people.js';
import { KeptStore, isKeptKey } from './keptstore.js';

// What the page gives: the engine, its link rules (readLink, linkFor), the
// request a link's values make, how it quotes what a user gave, copies text
// and writes counts, the size classes, and how it shows a link's profile.
export function startKept({ engine, readLink, linkFor, requestOf, quoted, copy, grouped, sizeClasses, showLink }) {
    // Reading the towns and drawing their list, for the benchmark to time.
    performance.mark('quillmere-kept-start');
    const linkNames = engine.linkParameters().map(({ name }) => name);
    // Two towns are the same town when their links are.
    const townKey = (link) => linkNames.map((name) => link[name]).join(' ');
    // Stored towns, checked by the engine's reader all at once (each on its
    // own when together they are no JSON it reads, which one odd entry can
    // make), their values from the page's own parse, links in link order.
    const store = new KeptStore((entries) => {
        const problems = entries.length === 0 ? []
            : engine.townProblems(`[${entries.map(([text]) => text).join(',')}]`).split('\n').slice(0, -1);
        return entries.map(([text, entry], i) => ((problems[i] ?? engine.townProblem(text)) ? null : {
            name: entry.name,
            notes: entry.notes,
            link: Object.fromEntries(linkNames.map((name) => [name, entry.link[name]])),
        }));
    });
    const sizeOrder = new Map(sizeClasses.map(({ name }, i) => [name, i]));
    const linkOf = (link) => linkFor({ seed: link.seed, n: link.n, request: requestOf(link) });
    let byKey = new Map();
    let byId = new Map();
    let loadProblem = '';

    function withProfile(link, use) {
        const request = requestOf(link);
        const profile = new engine.Profile(engine.stateAfter(link.seed, request, link.n - 1), request);
        try {
            return use(profile);
        } finally {
            profile.delete();
        }
    }

    // A town's title, from the engine's rule, asked once for each name.
    const titles = new WeakMap();
    function title(town) {
        let cached = titles.get(town);
        if (cached?.name !== town.name) {
            cached = { name: town.name, title: engine.townTitle(town.name, town.link.seed) };
            titles.set(town, cached);
        }
        return cached.title;
    }

    // What a town's profile is, {size, population}: stored with the town,
    // so that a thousand are listed without making a profile for each. A
    // town kept before it was stored gets it the first time it is listed.
    function summary(town) {
        if (!town.summary) {
            town.summary = withProfile(town.link, (profile) => profile.summary());
            if (byId.get(town.id) === town) {
                store.save(town);
            }
        }
        return town.summary;
    }

    const kept = {
        engine,
        store,
        quoted,
        copy,
        limits: engine.townLimits(),
        towns: [],
        // Towns removed in this visit, by id, each with what undoes it.
        removed: new Map(),
        // Stored towns this version cannot read: no file made here holds them.
        unreadable: 0,
        title,
        summary,
        withProfile,
        linkOf,
        keptWith: (link) => byKey.get(townKey(link)),
        // As a printed page writes a town's link out.
        seedAndLink: (link) => `Seed ${link.seed}, profile ${link.n}: ${linkOf(link)}`,
        // The page's own address, which every link starts with.
        address: () => new URL('./', location.href).href,
        // The link of the profile shown, as the page writes it beside it.
        shownLink() {
            if ($('link').hidden) {
                return null;
            }
            const { values, ignored } = readLink(new URL($('link').href).search);
            return ignored.length === 0 ? linkParams(values) : null;
        },
        tell,
        add,
        save,
        remove,
        undo,
        keep,
        open: (town) => showLink(linkOf(town.link)),
    };
    // A link's values in the link's order, every one given.
    const linkParams = (values) => Object.fromEntries(
        [...new URL(linkOf({ n: 1, ...values })).searchParams].map(([name, value]) => [name, Number(value)]));

    const notice = $('kept-notice');
    const status = $('kept-status');
    // An action's outcome: a problem replaces the notice, success goes to
    // the status line; what loading found stays said until the next load.
    function tell(text, problem = false) {
        status.textContent = problem ? '' : text;
        notice.textContent = problem ? text : loadProblem;
        notice.hidden = notice.textContent === '';
    }

    function index() {
        byId = new Map(kept.towns.map((town) => [town.id, town]));
        byKey = new Map(kept.towns.map((town) => [townKey(town.link), town]));
    }

    // Reads the store. A town already held stays the same object, its texts
    // brought up to date, so that its row and boxes stay too; one gone from
    // the store (another tab removed it) can be undone like any removal.
    // Returns the towns whose texts changed.
    function load() {
        const found = store.load();
        const changed = [];
        const towns = found.towns.map((town) => {
            const known = byId.get(town.id);
            if (!known) {
                return town;
            }
            if (known.name !== town.name || known.notes !== town.notes) {
                Object.assign(known, { name: town.name, notes: town.notes });
                changed.push(known);
            }
            return known;
        });
        const ids = new Set(towns.map((town) => town.id));
        for (const town of kept.towns) {
            if (!ids.has(town.id)) {
                kept.removed.set(town.id, town);
            }
        }
        for (const id of ids) {
            kept.removed.delete(id);
        }
        kept.towns = towns;
        kept.unreadable = found.damaged + found.newer;
        index();
        const problems = [];
        if (found.unavailable) {
            problems.push(`Kept towns cannot be read or kept here: ${found.unavailable}.`);
        }
        if (found.damaged > 0) {
            problems.push(`${plural(found.damaged, 'kept town is', 'kept towns are')} damaged in `
                + 'this browser\'s storage and cannot be shown; they are left as they are.');
        }
        if (found.newer > 0) {
            problems.push(`${plural(found.newer, 'kept town was', 'kept towns were')} kept by a later `
                + 'version of Quillmere; they are left as they are, for that version to show.');
        }
        loadProblem = problems.join(' ');
        return changed;
    }

    const list = new KeptList({
        view: {
            title,
            summary,
            sizeOrder: (town) => sizeOrder.get(summary(town).size) ?? sizeOrder.size,
            describe: (town) => {
                const { size, population } = summary(town);
                return { title: title(town), href: linkOf(town.link), what: `${size}, ${grouped(population)}` };
            },
        },
        actions: {
            save,
            open: kept.open,
            remove: (town) => remove(town) && list.focusUndo(town),
            undo,
        },
        limits: kept.limits,
    });
    const profileTown = startProfileTown(kept);

    function render() {
        list.draw(kept.towns, kept.removed);
        $('kept-count').textContent = `Kept towns (${kept.towns.length})`;
        for (const button of document.querySelectorAll('[id^="export-"], #print-book')) {
            button.disabled = kept.towns.length === 0;
        }
        profileTown.update();
    }

    function add(towns) {
        kept.towns.push(...towns);
        index();
        render();
    }

    // Stores one of a town's texts as typed. Returns null, or why it was not
    // saved; the town then stays as it was kept.
    function save(town, field, text) {
        const before = town[field];
        town[field] = text;
        const refused = engine.townTextProblem(town.name, town.notes) || store.save(town);
        if (refused) {
            town[field] = before;
            tell(`The change to “${title(town)}” was not saved: ${refused}; the town is kept as it was.`, true);
            return refused;
        }
        list.follow(town, false);
        profileTown.follow(town, false);
        tell('');
        return null;
    }

    // Keeps the profile of this link. Returns the town, or null when the
    // browser refused (and said why).
    function keep(link, name, notes = '') {
        const town = { link, notes, kept: Date.now(), summary: withProfile(link, (profile) => profile.summary()) };
        town.name = name ?? keptTownName(withProfile, link);
        const refused = store.save(town);
        if (refused) {
            tell(`“${title(town)}” was not kept: ${refused}; the towns kept before are unchanged.`, true);
            return null;
        }
        add([town]);
        return town;
    }

    // Removes a town, which can be undone for the rest of the visit.
    // Returns whether it was removed.
    function remove(town) {
        const refused = store.remove(town);
        if (refused) {
            tell(`“${title(town)}” could not be removed: ${refused}.`, true);
            return false;
        }
        kept.towns = kept.towns.filter((other) => other !== town);
        kept.removed.set(town.id, town);
        index();
        render();
        tell(`Removed “${title(town)}”.`);
        return true;
    }

    // The same name, notes, link and place in the list as before.
    function undo(town) {
        kept.removed.delete(town.id);
        const again = kept.keptWith(town.link);
        const refused = again ? null : store.save(town);
        if (refused) {
            kept.removed.set(town.id, town);
            tell(`“${title(town)}” could not be kept again: ${refused}.`, true);
            return;
        }
        if (!again) {
            kept.towns.push(town);
            kept.towns.sort((a, b) => a.kept - b.kept || (a.id < b.id ? -1 : 1));
            index();
        }
        render();
        tell(again ? `This profile is kept again already, as “${title(again)}”.` : `“${title(town)}” is kept again.`);
    }

    startFiles(kept);

    // "Kept towns (N)" at the top of the page goes to them, and back.
    const jump = (target, heading) => (event) => {
        event.preventDefault();
        $(target).scrollIntoView({ block: 'start' });
        $(heading).focus({ preventScroll: true });
    };
    $('kept-count').addEventListener('click', jump('kept', 'kept-title'));
    $('kept-back').addEventListener('click', jump('result', 'result-title'));

    load();
    performance.mark('quillmere-kept-read');
    render();
    tell('');
    performance.mark('quillmere-kept-drawn');
    // Shown only now, in the same task as a link's profile: had it stood in
    // the page while the engine loaded, that profile would push it down.
    $('kept').hidden = false;
    $('kept-count').classList.remove('pending');
    // Another tab kept, changed or removed a town: the list as it now stands,
    // and whatever is being typed here stays.
    addEventListener('storage', (event) => {
        if (event.storageArea !== localStorage || !isKeptKey(event.key)) {
            return;
        }
        const changed = load();
        render();
        tell(changed.length === 0 ? ''
            : `${changed.map((town) => `“${title(town)}”`).join(', ')} changed in another tab.`);
        for (const town of changed) {
            list.follow(town, true);
            profileTown.follow(town, true);
        }
    });
    // A shared town's link given to the page already open at its profile
    // changes only the fragment.
    addEventListener('hashchange', () => offerShared(kept));
    return {
        // Once the page has opened at its profile: a shared town's offer.
        opened: () => offerShared(kept),
    };
}
