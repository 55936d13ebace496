// The list of kept towns: a row each, searched by name and notes, sorted by
// the date kept, the name or the size, a hundred rows at a time (a thousand
// rows of boxes take the browser several times the 50 ms a list may). A row
// is made once for its town and afterwards only moved, put in or taken out,
// never made again: a box being typed in keeps its focus, caret and text
// whatever changes around it. A town removed in this visit leaves a row in
// its place that can undo it.
import { $, balanced, element, plural, withNames } from './dom.js';
import { TownField } from './keptfields.js';
import { kRows, pageOf, searchTowns, sortTowns } from './keptorder.js';

export class KeptList {
    // `view` tells of a town: its title, its link and what it is (size and
    // population), and its size's place among the sizes. `actions` are what
    // a row does: save(town, field, text), open(town), remove(town),
    // undo(town).
    constructor({ view, actions, limits, onError }) {
        this.view = view;
        this.onError = onError;
        this.actions = actions;
        this.limits = limits;
        this.list = $('kept-list');
        this.search = $('kept-search');
        this.sort = $('kept-sort');
        this.rows = new Map();
        // Towns removed in another tab while their row was typed in.
        this.orphans = new Set();
        this.towns = [];
        this.removed = new Map();
        this.limit = kRows;
        this.search.addEventListener('input', () => this.refresh());
        this.sort.addEventListener('change', () => this.refresh());
        this.all = [];
        $('kept-more').addEventListener('click', () => {
            this.limit += kRows;
            this.refresh();
        });
    }

    // Shows these towns and, each in its place, those removed in this visit:
    // those the search finds, up to the limit, and the one being typed in.
    // A fault here is said on the list, never left to the console.
    draw(towns = this.towns, removed = this.removed) {
        this.towns = towns;
        this.removed = removed;
        this.stale = true;
        this.refresh();
    }

    refresh() {
        try {
            this.drawRows();
        } catch (error) {
            this.onError(error);
            throw error;
        }
    }

    drawRows() {
        const { removed } = this;
        // Sorted again only when the towns or the order changed: a key typed
        // in the search only filters the order there is.
        if (this.stale || this.sort.value !== this.order) {
            this.all = sortTowns([...this.towns, ...removed.values()], this.sort.value, this.view);
            this.order = this.sort.value;
            this.stale = false;
        }
        const { all } = this;
        const query = this.search.value.trim();
        const found = searchTowns(all, query);
        const typing = [...this.rows.values()].find((row) => row.element.contains(document.activeElement));
        const { shown, rest } = pageOf(found, this.limit, typing && all.includes(typing.town) ? typing.town : null);
        place(this.list, shown.map((town) => this.rowOf(town, removed.has(town.id)).element));
        // Rows of towns no longer kept or removed go; the others stay made,
        // with whatever their boxes hold, for when they are shown again.
        const ids = new Set(all.map((town) => town.id));
        for (const [id, row] of this.rows) {
            if (!ids.has(id)) {
                row.element.remove();
                this.rows.delete(id);
            }
        }
        $('kept-more').hidden = rest <= 0;
        $('kept-more').textContent = `Show ${Math.min(kRows, rest)} more (${rest} not shown)`;
        $('kept-empty').hidden = all.length > 0;
        $('kept-tools').hidden = all.length === 0;
        $('kept-shown').replaceChildren(...(query === '' ? []
            : [`${plural(found.length, 'town matches', 'towns match')} `, ...withNames`“${query}”.`]));
    }

    // The town's row, made if it has none, or none of this kind. A row
    // being typed in stays, whatever happened to its town: removed in
    // another tab, it says so and offers to keep the town again.
    rowOf(town, removed) {
        let row = this.rows.get(town.id);
        if (removed && this.orphans.has(town.id) && row && !row.removed && row.town === town) {
            row.orphan.hidden = false;
            return row;
        }
        if (!removed) {
            this.orphans.delete(town.id);
        }
        if (row?.removed !== removed || row.town !== town) {
            const made = removed ? this.placeholder(town) : this.row(town);
            row?.element.replaceWith(made.element);
            row = made;
            this.rows.set(town.id, row);
        }
        if (!row.removed) {
            row.orphan.hidden = true;
        }
        return row;
    }

    // Whether the town's row holds the focus.
    holdsFocus(town) {
        return Boolean(this.rows.get(town.id)?.element.contains(document.activeElement));
    }

    row(town) {
        const { title, href, what } = this.view.describe(town);
        const open = element('a', { className: 'town-open', href, dir: 'auto' }, balanced(title));
        open.addEventListener('click', (event) => {
            // A plain click opens it here; one meant for a new tab goes there.
            if (event.button === 0 && !(event.ctrlKey || event.metaKey || event.shiftKey || event.altKey)) {
                event.preventDefault();
                this.actions.open(town);
            }
        });
        const fields = ['name', 'notes'].map((field) => {
            const box = new TownField(field, {
                label: field === 'name' ? 'Name' : 'Notes',
                maxLength: this.limits[field],
                save: this.actions.save,
            });
            box.show(town);
            return box;
        });
        const remove = element('button', { type: 'button', className: 'town-remove' }, 'Remove');
        remove.addEventListener('click', () => this.actions.remove(town));
        const keepAgain = element('button', { type: 'button' }, 'Keep it again');
        const orphan = element('p', { className: 'field-problem', hidden: true },
            'Removed in another tab: what you type here is not kept. ', keepAgain);
        keepAgain.addEventListener('click', () => {
            if (this.actions.undo(town) === town) {
                fields.forEach((box) => box.keep());
            }
        });
        const item = element('li', { className: 'town' },
            element('p', { className: 'town-head' }, open, ' ', element('span', { className: 'town-what' }, what)),
            ...fields.map((box) => box.element),
            orphan,
            remove);
        return { element: item, town, removed: false, open, fields, orphan };
    }

    placeholder(town) {
        const undo = element('button', { type: 'button', className: 'town-undo' }, 'Undo');
        undo.addEventListener('click', () => this.actions.undo(town));
        const item = element('li', { className: 'town town-removed' },
            element('p', {}, ...withNames`Removed “${this.view.title(town)}”. `, undo));
        return { element: item, town, removed: true, undo };
    }

    // The town changed elsewhere: its title and its boxes follow.
    follow(town, fromOtherTab) {
        this.stale = true;
        const row = this.rows.get(town.id);
        if (row && !row.removed) {
            row.open.textContent = balanced(this.view.title(town));
            row.fields.forEach((box) => box.follow(fromOtherTab));
        }
    }

    focusUndo(town) {
        this.rows.get(town.id)?.undo?.focus();
    }

    // The town's row, kept again: its title link takes the focus.
    focusRow(town) {
        if (town) {
            this.rows.get(town.id)?.open?.focus();
        }
    }
}

// Puts the rows in the list in order, moving as little as it can and never
// the row that holds the focus: a moved box loses it.
function place(list, rows) {
    const now = list.children;
    if (rows.length === now.length && rows.every((row, i) => now[i] === row)) {
        return;
    }
    const focused = rows.find((row) => row.contains(document.activeElement));
    if (!focused) {
        list.replaceChildren(...rows);
        return;
    }
    for (const row of [...now]) {
        if (!rows.includes(row)) {
            row.remove();
        }
    }
    const at = rows.indexOf(focused);
    focused.before(...rows.slice(0, at));
    focused.after(...rows.slice(at + 1));
}
