// The kept towns' store: another tab's change merged in, and the changes
// since the last copy counted.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { changesSince, fingerprint, mergeStored } from '../../web/site/keptstore.js';

const link = (seed) => ({ seed, n: 1, size: 3, pop: 0, align: 0, power: 0, mix: 0 });
const town = (id, name, notes = '') => ({ id, name, notes, link: link(id.length), kept: 1 });

test('a storage event merges in: held towns stay the same objects, changed texts follow', () => {
    const a = town('a', 'Ashford');
    const b = town('b', 'Brook', 'old notes');
    const c = town('c', 'Cairn');
    const held = [a, b, c];
    // Another tab changed b's notes, removed c and kept d.
    const found = [town('a', 'Ashford'), town('b', 'Brook', 'new notes'), town('d', 'Dale')];
    const { towns, changed, gone } = mergeStored(held, found);
    assert.equal(towns[0], a);
    assert.equal(towns[1], b);
    assert.equal(towns[2], found[2]);
    assert.equal(b.notes, 'new notes');
    assert.deepEqual(changed, [b]);
    assert.deepEqual(gone, [c]);

    // The store cleared: everything held is gone, nothing changed.
    assert.deepEqual(mergeStored(held, []), { towns: [], changed: [], gone: held });
    // Nothing held yet: all found are new.
    assert.deepEqual(mergeStored([], found), { towns: found, changed: [], gone: [] });
});

test('changes since the last copy: kept, changed and removed towns each count once', () => {
    const towns = [town('a', 'Ashford'), town('b', 'Brook'), town('c', 'Cairn')];
    const copied = Object.fromEntries(towns.map((each) => [each.id, fingerprint(each)]));
    assert.equal(changesSince(null, towns), null);
    assert.equal(changesSince(copied, towns), 0);
    const cases = [
        ['renamed', (list) => { list[0].name = 'Ash'; }, 1],
        ['notes edited', (list) => { list[1].notes = 'x'; }, 1],
        ['edited and back again', (list) => { list[1].notes = 'x'; list[1].notes = ''; }, 0],
        ['removed', (list) => list.splice(2, 1), 1],
        ['kept', (list) => list.push(town('d', 'Dale')), 1],
        ['all three', (list) => { list[0].name = 'Ash'; list.splice(2, 1); list.push(town('d', 'Dale')); }, 3],
    ];
    for (const [what, change, count] of cases) {
        const list = towns.map((each) => ({ ...each }));
        change(list);
        assert.equal(changesSince(copied, list), count, what);
    }
});

test('fingerprints differ for a name moved into the notes', () => {
    assert.notEqual(fingerprint(town('a', 'ab', '')), fingerprint(town('a', 'a', 'b')));
});
