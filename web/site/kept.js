// Kept towns: the profiles a game master means to use, each with a name and
// notes, kept in this browser, listed, searched, shared, exported, imported
// and printed. A kept town is its link's parameters: every profile shown for
// it is made again by the engine, so it is always exactly the profile that
// was kept. This module holds the towns and what changes them; the list,
// the files, the town beside its profile and sharing have modules of their
// own. Nothing from storage, a file, a link or a box is parsed as HTML.
import { copy } from './actions.js';
import { $, plural, quoted, withNames } from './dom.js';
import { startFiles } from './keptfiles.js';
import { KeptList } from './keptlist.js';
import { startProfileTown } from './keptprofile.js';
import { offerShared } from './keptshare.js';
import { changesSince, KeptStore, isKeptKey, mergeStored } from './keptstore.js';
import { warmOrder } from './keptorder.js';
import { withLinkProfile } from './press.js';

// What the page gives: the engine, its links, the profile view (which writes
// counts) and how it shows a link's profile.
export function startKept({ engine, links, view, showLink }) {
    const kept = new KeptTowns({ engine, links, view, showLink });
    // The fragment the page opened with: the address follows the profile
    // shown before the offer is made.
    const fragment = location.hash;
    return {
        // Once the page has painted its first profile: the towns, and a
        // shared town's offer.
        opened() {
            kept.readTowns();
            offerShared(kept, fragment);
        },
        unsaved: () => document.querySelectorAll('.town-field [aria-invalid="true"]').length,
    };
}

class KeptTowns {
    constructor({ engine, links, view, showLink }) {
        this.engine = engine;
        this.links = links;
        this.view = view;
        this.showLink = showLink;
        this.quoted = quoted;
        this.copy = copy;
        this.limits = engine.townLimits();
        this.linkNames = engine.linkParameters().map(({ name }) => name);
        this.sizeOrder = new Map(engine.sizeClasses().map(({ name }, i) => [name, i]));
        // Stored towns, checked by the engine's reader all at once (each on
        // its own when together they are no JSON it reads, which one odd
        // entry can make), their values from the page's own parse, links in
        // link order.
        this.store = new KeptStore((entries) => {
            const problems = entries.length === 0 ? []
                : engine.townProblems(`[${entries.map(([text]) => text).join(',')}]`).split('\n').slice(0, -1);
            return entries.map(([text, entry], i) => ((problems[i] ?? engine.townProblem(text)) ? null : {
                name: entry.name,
                notes: entry.notes,
                link: Object.fromEntries(this.linkNames.map((name) => [name, entry.link[name]])),
            }));
        });
        this.towns = [];
        // Towns removed in this visit, by id, each with what undoes it.
        this.removed = new Map();
        // Stored towns this version cannot read: no file made here holds them.
        this.unreadable = 0;
        this.byKey = new Map();
        this.byId = new Map();
        this.loadProblem = '';
        this.titles = new WeakMap();
        this.read = false;
        for (const name of ['title', 'summary', 'save', 'remove', 'undo', 'keep', 'open', 'readTowns', 'tell']) {
            this[name] = this[name].bind(this);
        }

        this.list = new KeptList({
            view: {
                title: this.title,
                summary: this.summary,
                sizeOrder: (town) => this.sizeOrder.get(this.summary(town).size) ?? this.sizeOrder.size,
                describe: (town) => {
                    const { size, population } = this.summary(town);
                    return { title: this.title(town), href: this.linkOf(town.link), what: `${size}, ${view.grouped(population)}` };
                },
            },
            actions: {
                save: this.save,
                open: this.open,
                remove: (town) => this.remove(town) && this.list.focusUndo(town),
                undo: (town) => {
                    const again = this.undo(town);
                    this.list.focusRow(again);
                    return again;
                },
            },
            limits: this.limits,
            onError: (error) => this.tell(`The kept towns could not be listed (${error.message}); they are safe in `
                + 'this browser’s storage, and reloading the page lists them again.', true),
        });
        this.profileTown = startProfileTown(this);
        startFiles(this);

        // "Kept towns (N)" at the top of the page goes to them, and back.
        const jump = (target, heading) => (event) => {
            event.preventDefault();
            $(target).scrollIntoView({ block: 'start' });
            $(heading).focus({ preventScroll: true });
        };
        $('kept-count').addEventListener('click', jump('kept', 'kept-title'));
        $('kept-back').addEventListener('click', jump('result', 'result-title'));
        // Another tab kept, changed or removed a town: the list as it now
        // stands, and whatever is being typed here stays.
        addEventListener('storage', (event) => {
            if (this.read && event.storageArea === localStorage && isKeptKey(event.key)) {
                this.otherTabChanged();
            }
        });
        // A shared town's link given to the page already open at its profile
        // changes only the fragment.
        addEventListener('hashchange', () => {
            this.readTowns();
            offerShared(this);
        });
    }

    // The towns are read and drawn once the first profile is on screen (or
    // sooner, when something needs them): a full book never delays it.
    readTowns() {
        if (this.read) {
            return;
        }
        this.read = true;
        // Reading the towns and drawing their list, for the benchmark to time.
        performance.mark('quillmere-kept-start');
        this.load();
        performance.mark('quillmere-kept-read');
        this.render();
        this.tell('');
        performance.mark('quillmere-kept-drawn');
        $('kept').hidden = false;
        $('kept-count').classList.remove('pending');
        if (this.towns.length > 0) {
            navigator.storage?.persisted?.().then((lasting) => this.showLasting(lasting), () => {});
            // Intl's locale data for sorting by name, before a sort can be asked.
            warmOrder();
            this.fillSummaries();
        }
    }

    // Towns stored without their summary get it while the page is idle,
    // not all at the first sort by size (40 ms for 900).
    fillSummaries() {
        const missing = this.towns.filter((town) => !town.summary);
        const step = (deadline) => {
            while (missing.length > 0 && deadline.timeRemaining() > 1) {
                this.summary(missing.pop());
            }
            if (missing.length > 0) {
                (window.requestIdleCallback ?? ((run) => setTimeout(() => {
                    const end = performance.now() + 5;
                    run({ timeRemaining: () => end - performance.now() });
                })))(step);
            }
        };
        step({ timeRemaining: () => 0 });
    }

    // Two towns are the same town when their links are.
    townKey(link) {
        return this.linkNames.map((name) => link[name]).join(' ');
    }

    linkOf(link) {
        return this.links.linkFor({ seed: link.seed, n: link.n, request: this.links.requestOf(link) });
    }

    withProfile(link, use) {
        return withLinkProfile(this.engine, { seed: link.seed, n: link.n, request: this.links.requestOf(link) }, use);
    }

    keptWith(link) {
        return this.byKey.get(this.townKey(link));
    }

    // As a printed page writes a town's link out.
    seedAndLink(link) {
        return `Seed ${link.seed}, profile ${link.n}: ${this.linkOf(link)}`;
    }

    // The page's own address, which every link starts with.
    address() {
        return new URL('./', location.href).href;
    }

    // The link of the profile shown, as the page writes it beside it, every
    // parameter given, in the link's order.
    shownLink() {
        if ($('link').hidden) {
            return null;
        }
        const { values, ignored } = this.links.read(new URL($('link').href).search);
        if (ignored.length > 0) {
            return null;
        }
        return Object.fromEntries([...new URL(this.linkOf({ n: 1, ...values })).searchParams]
            .map(([name, value]) => [name, Number(value)]));
    }

    open(town) {
        this.showLink(this.linkOf(town.link));
    }

    // A town's title, from the engine's rule, asked once for each name.
    title(town) {
        let cached = this.titles.get(town);
        if (cached?.name !== town.name) {
            cached = { name: town.name, title: this.engine.townTitle(town.name, town.link) };
            this.titles.set(town, cached);
        }
        return cached.title;
    }

    // What a town's profile is, {size, population}: stored with the town,
    // so that a thousand are listed without making a profile for each. A
    // town kept before it was stored gets it the first time it is listed.
    summary(town) {
        if (!town.summary) {
            town.summary = this.withProfile(town.link, (press) => press.summary());
            if (this.byId.get(town.id) === town) {
                this.store.save(town);
            }
        }
        return town.summary;
    }

    // An action's outcome, a sentence (or its parts, names isolated): a
    // problem replaces the notice, success goes to the status line; what
    // loading found stays said until the next load.
    tell(text, problem = false) {
        const parts = typeof text === 'string' ? [text] : text;
        $('kept-status').replaceChildren(...(problem ? [] : parts));
        const notice = $('kept-notice');
        notice.replaceChildren(...(problem ? parts : [this.loadProblem]));
        notice.hidden = notice.textContent === '';
    }

    index() {
        this.byId = new Map(this.towns.map((town) => [town.id, town]));
        this.byKey = new Map(this.towns.map((town) => [this.townKey(town.link), town]));
    }

    // Reads the store; a town gone from it (another tab removed it) can be
    // undone like any removal. Returns what mergeStored says changed.
    load() {
        const found = this.store.load();
        const merged = mergeStored(this.towns, found.towns);
        for (const town of merged.gone) {
            this.removed.set(town.id, town);
        }
        for (const town of merged.towns) {
            this.removed.delete(town.id);
        }
        this.towns = merged.towns;
        this.unreadable = found.damaged + found.newer;
        this.index();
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
        this.loadProblem = problems.join(' ');
        return merged;
    }

    otherTabChanged() {
        const { changed, gone } = this.load();
        // A town being typed in that another tab removed keeps its boxes and
        // their text here, and says so, with a way to keep it again.
        const typing = gone.filter((town) => this.list.holdsFocus(town) || this.profileTown.holdsFocus(town));
        typing.forEach((town) => this.list.orphans.add(town.id));
        this.render();
        const said = [];
        if (changed.length > 0) {
            said.push(...changed.flatMap((town, i) => [i > 0 ? ', ' : '', ...withNames`“${this.title(town)}”`]),
                ' changed in another tab.');
        }
        for (const town of typing) {
            said.push(said.length > 0 ? ' ' : '', ...withNames`“${this.title(town)}” was removed in another tab; `,
                'what you typed is still here, and Keep it again keeps it with that text.');
        }
        this.tell(said.length === 0 ? '' : said);
        for (const town of changed) {
            this.list.follow(town, true);
            this.profileTown.follow(town, true);
        }
    }

    render() {
        this.list.draw(this.towns, this.removed);
        $('kept-count').textContent = `Kept towns (${this.towns.length})`;
        for (const button of document.querySelectorAll('[id^="export-"], #print-book')) {
            button.disabled = this.towns.length === 0;
        }
        this.showCopied();
        this.profileTown.update();
    }

    // How the towns stand against the last copy exported, beside Export.
    showCopied() {
        const changes = changesSince(this.store.copied(), this.towns);
        $('kept-copied').textContent = this.towns.length === 0 && !changes ? ''
            : changes === null ? `${plural(this.towns.length, 'town is', 'towns are')} in no copy yet: `
                + 'Export JSON saves one to keep.'
                : changes === 0 ? 'Your last copy holds every kept town as it is now.'
                    : `${plural(changes, 'town', 'towns')} changed since your last copy.`;
    }

    // The copy just exported holds these towns.
    copied() {
        this.store.noteCopied(this.towns);
        this.showCopied();
    }

    // Whether the browser keeps the towns until the user removes them,
    // said in one line beside them.
    showLasting(lasting) {
        $('kept-lasting').textContent = lasting
            ? 'This browser keeps these towns until you remove them or clear the site’s data.'
            : 'This browser may clear these towns when it runs short of space, or after weeks without a '
                + 'visit: export a copy now and then.';
    }

    add(towns) {
        const first = this.towns.length === 0 && towns.length > 0;
        this.towns.push(...towns);
        this.index();
        this.render();
        if (first) {
            // The first town kept asks the browser to keep the site's storage.
            const asked = navigator.storage?.persist?.() ?? Promise.resolve(false);
            asked.then((lasting) => this.showLasting(lasting), () => this.showLasting(false));
        }
    }

    // Stores one of a town's texts as typed. Returns null, or why it was not
    // saved; the town then stays as it was kept.
    save(town, field, text) {
        if (this.removed.has(town.id)) {
            return 'this town was removed in another tab; Keep it again keeps it with this text';
        }
        const before = town[field];
        town[field] = text;
        const refused = this.engine.townTextProblem(town.name, town.notes) || this.store.save(town);
        if (refused) {
            town[field] = before;
            this.tell([...withNames`The change to “${this.title(town)}” was not saved: `, `${refused}; the town is kept as it was.`], true);
            return refused;
        }
        this.list.follow(town, false);
        this.profileTown.follow(town, false);
        this.showCopied();
        this.tell('');
        return null;
    }

    // Keeps the profile of this link. Returns the town, or null when the
    // browser refused (and said why). It is kept under the town's own name
    // until the game master gives it one.
    keep(link, name, notes = '') {
        this.readTowns();
        const town = { link, notes, kept: Date.now(), summary: this.withProfile(link, (press) => press.summary()) };
        town.name = name ?? this.withProfile(link, (press) => press.names(link.seed, link.n).town);
        const refused = this.store.save(town);
        if (refused) {
            this.tell([...withNames`“${this.title(town)}” was not kept: `, `${refused}; the towns kept before are unchanged.`], true);
            return null;
        }
        this.add([town]);
        return town;
    }

    // Removes a town, which can be undone for the rest of the visit.
    // Returns whether it was removed.
    remove(town) {
        const refused = this.store.remove(town);
        if (refused) {
            this.tell([...withNames`“${this.title(town)}” could not be removed: `, `${refused}.`], true);
            return false;
        }
        this.towns = this.towns.filter((other) => other !== town);
        this.removed.set(town.id, town);
        this.index();
        this.render();
        this.tell(withNames`Removed “${this.title(town)}”.`);
        return true;
    }

    // The same name, notes, link and place in the list as before. Returns
    // the town kept with its link (this one, or one kept again already), or
    // null.
    undo(town) {
        this.removed.delete(town.id);
        const again = this.keptWith(town.link);
        const refused = again ? null : this.store.save(town);
        if (refused) {
            this.removed.set(town.id, town);
            this.tell([...withNames`“${this.title(town)}” could not be kept again: `, `${refused}.`], true);
            return null;
        }
        if (!again) {
            this.towns.push(town);
            this.towns.sort((a, b) => a.kept - b.kept || (a.id < b.id ? -1 : 1));
            this.index();
        }
        this.render();
        this.tell(again ? withNames`This profile is kept again already, as “${this.title(again)}”.`
            : withNames`“${this.title(town)}” is kept again.`);
        return again ?? town;
    }
}
