// The list of kept towns as data: their order, what a search finds and how
// many rows are shown. Plain functions of towns and of what the page says
// of them (`view`), with no page and no engine: tested on their own.

// Rows shown at first, and added by each press of "Show more".
export const kRows = 100;

// Made at the first sort by name: Intl's first use costs a fresh page some
// 50 ms of locale data.
let collator;
const byText = (a, b) => (collator ??= new Intl.Collator(undefined, { numeric: true })).compare(a, b);

// Each order's key of a town, read once for each town, and how two keys
// compare. `view` gives a town's title, its size's place among the sizes and
// its summary ({size, population}).
const kOrders = {
    kept: { key: () => 0, compare: () => 0 },
    name: { key: (town, view) => view.title(town), compare: byText },
    size: {
        key: (town, view) => [view.sizeOrder(town), view.summary(town).population, view.title(town)],
        compare: (a, b) => a[0] - b[0] || a[1] - b[1] || byText(a[2], b[2]),
    },
};

// Intl's locale data loaded ahead, while the page is idle, so that the first
// sort by name costs what the others do.
export const warmOrder = () => byText('', '');

// The towns in the order of that name, as a new array. Ties (equal names,
// sizes, populations, dates) go by the date kept and then by the id, which
// no two towns share: any two towns have one order, whatever order they
// came in.
export function sortTowns(towns, order, view) {
    if (!Object.hasOwn(kOrders, order)) {
        throw new RangeError(`kept towns have no order “${order}”`);
    }
    const { key, compare } = kOrders[order];
    return towns.map((town) => ({ town, key: key(town, view) }))
        .sort((a, b) => compare(a.key, b.key) || a.town.kept - b.town.kept || byId(a.town, b.town))
        .map(({ town }) => town);
}

function byId(a, b) {
    if (a.id === b.id) {
        return 0;
    }
    return a.id < b.id ? -1 : 1;
}

// The text a search looks in, lower-cased once for each text.
const searched = new WeakMap();
function searchText(town) {
    let cached = searched.get(town);
    if (cached?.name !== town.name || cached.notes !== town.notes) {
        cached = { name: town.name, notes: town.notes, text: `${town.name}\n${town.notes}`.toLocaleLowerCase() };
        searched.set(town, cached);
    }
    return cached.text;
}

// The towns whose name or notes hold the query, in any case; all of them
// for a blank query.
export function searchTowns(towns, query) {
    const wanted = query.trim().toLocaleLowerCase();
    return wanted === '' ? towns : towns.filter((town) => searchText(town).includes(wanted));
}

// The rows shown of those found: the first `limit`, and the town being
// typed in wherever it stands, so that its box never leaves the page.
// `rest` is how many found are not shown.
export function pageOf(found, limit, typing = null) {
    const shown = found.slice(0, limit);
    if (typing && !shown.includes(typing)) {
        shown.push(typing);
    }
    return { shown, rest: Math.max(0, found.length - limit) };
}
