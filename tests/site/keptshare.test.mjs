// A shared town's link fragment read back, as the page reads it.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { readShared } from '../../web/site/keptshare.js';

test('a fragment gives the name and notes a share link wrote', () => {
    const cases = [
        ['#name=Brackenford&notes=Quiet.%0AA+toll.', { name: 'Brackenford', notes: 'Quiet.\nA toll.' }],
        ['name=Stra%C3%9Fe', { name: 'Straße', notes: '' }],
        ['#name=&notes=only+notes', { name: '', notes: 'only notes' }],
        ['#name=a%3Db%26c&notes=x=y', { name: 'a=b&c', notes: 'x=y' }],
        ['#name=first&name=second', { name: 'first', notes: '' }],
        ['#name=%E2%80%AEgnp.exe', { name: '\u202egnp.exe', notes: '' }],
        // CR LF reaches the engine as it is: the engine reads it as LF.
        ['#name=W&notes=a%0D%0Ab', { name: 'W', notes: 'a\r\nb' }],
    ];
    for (const [fragment, shared] of cases) {
        assert.deepEqual(readShared(fragment), shared, fragment);
    }
    // What URLSearchParams writes reads back as it was.
    const town = { name: 'Ünder <b> & "x" + y', notes: 'line\n\ttab 100%' };
    assert.deepEqual(readShared(`#${new URLSearchParams(town)}`), town);
});

test('a fragment that shares no town is none', () => {
    for (const fragment of ['', '#', '#kept', '#notes=only', '#result']) {
        assert.equal(readShared(fragment), null, fragment);
    }
});

test('text that is not percent-encoded UTF-8 is refused, never replaced', () => {
    for (const fragment of ['#name=%E0%A4%A&notes=%ZZ%', '#name=x&notes=%ZZ', '#name=%', '#name=%C3',
        '#name=%ED%A0%80', '#name=x&notes=100%']) {
        const shared = readShared(fragment);
        assert.ok(shared?.refusal, fragment);
        assert.match(shared.refusal, /^its name or notes are not written as a link writes text/);
    }
});
