// Texts a user wrote, balanced before they are isolated.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { balanced } from '../../web/site/dom.js';

test('an isolate a text leaves open is closed at its end; nothing else changes', () => {
    const cases = [
        ['Brackenford', 'Brackenford'],
        ['\u202egnp.exe', '\u202egnp.exe'],
        ['\u202dabc', '\u202dabc'],
        ['\u2067unbalanced', '\u2067unbalanced\u2069'],
        ['\u2066a\u2068b', '\u2066a\u2068b\u2069\u2069'],
        ['\u2067closed\u2069', '\u2067closed\u2069'],
        ['\u2069\u2069stray', '\u2069\u2069stray'],
        ['', ''],
    ];
    for (const [text, shown] of cases) {
        assert.equal(balanced(text), shown, JSON.stringify(text));
    }
});
