// The kept towns' order, search and paging, as the list uses them.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { pageOf, searchTowns, sortTowns } from '../../web/site/keptorder.js';

const kSizes = ['Thorp', 'Hamlet', 'Village', 'Small Town'];
const view = {
    title: (town) => town.name,
    summary: (town) => town.summary,
    sizeOrder: (town) => kSizes.indexOf(town.summary.size),
};

// Towns made from rows of [id, name, size, population, kept].
const towns = (rows) => rows.map(([id, name, size, population, kept]) => (
    { id, name, notes: '', kept, summary: { size, population } }));

const ids = (list) => list.map((town) => town.id);

// Every ordering of the towns, to show the order does not depend on it.
function* orderings(list) {
    if (list.length <= 1) {
        yield list;
        return;
    }
    for (let i = 0; i < list.length; ++i) {
        for (const rest of orderings([...list.slice(0, i), ...list.slice(i + 1)])) {
            yield [list[i], ...rest];
        }
    }
}

test('each order is total on ties of name, size, population and date kept', () => {
    const tied = towns([
        ['b', 'Ashford', 'Village', 900, 10],
        ['a', 'Ashford', 'Village', 900, 10],
        ['c', 'ashford', 'Hamlet', 900, 10],
        ['d', 'Town 10', 'Village', 300, 5],
        ['e', 'Town 9', 'Village', 900, 20],
    ]);
    const cases = [
        ['kept', ['d', 'a', 'b', 'c', 'e']],
        // Numbers in names count as numbers: Town 9 before Town 10; the
        // collator puts the lower case first among names that differ only so.
        ['name', ['c', 'a', 'b', 'e', 'd']],
        ['size', ['c', 'd', 'a', 'b', 'e']],
    ];
    for (const [order, expected] of cases) {
        for (const given of orderings(tied)) {
            assert.deepEqual(ids(sortTowns(given, order, view)), expected, `${order} from ${ids(given)}`);
        }
    }
});

test('sorting leaves the given list as it was', () => {
    const list = towns([['b', 'B', 'Thorp', 1, 2], ['a', 'A', 'Thorp', 1, 1]]);
    sortTowns(list, 'name', view);
    assert.deepEqual(ids(list), ['b', 'a']);
});

test('an order that does not exist is an error, not a silent list', () => {
    assert.throws(() => sortTowns([], 'population', view), RangeError);
    assert.throws(() => sortTowns([], 'constructor', view), RangeError);
});

test('search finds name and notes in any case, and a blank query finds all', () => {
    const list = towns([['a', 'Harbour Town', 'Thorp', 1, 1], ['b', 'Inland', 'Thorp', 1, 2],
        ['c', 'Straße', 'Thorp', 1, 3]]);
    list[1].notes = 'Near the HARBOUR\nsecond line';
    const cases = [
        ['harbour', ['a', 'b']],
        ['  HARBOUR ', ['a', 'b']],
        ['second', ['b']],
        ['straße', ['c']],
        ['', ['a', 'b', 'c']],
        ['   ', ['a', 'b', 'c']],
        ['nothing', []],
    ];
    for (const [query, expected] of cases) {
        assert.deepEqual(ids(searchTowns(list, query)), expected, query);
    }
    // A name changed since the last search is searched as it now is.
    list[0].name = 'Renamed';
    assert.deepEqual(ids(searchTowns(list, 'harbour')), ['b']);
});

test('a page shows the first rows, says how many are left, and keeps the town typed in', () => {
    const list = towns(Array.from({ length: 250 }, (_, i) => [`t${i}`, `Town ${i}`, 'Thorp', 1, i]));
    const cases = [
        [100, null, 100, 150],
        [200, null, 200, 50],
        [300, null, 250, 0],
        [100, list[220], 101, 150],
        [100, list[5], 100, 150],
    ];
    for (const [limit, typing, shown, rest] of cases) {
        const page = pageOf(list, limit, typing);
        assert.equal(page.shown.length, shown);
        assert.equal(page.rest, rest);
        if (typing) {
            assert.ok(page.shown.includes(typing));
        }
    }
});
