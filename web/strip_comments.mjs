// Copies a page module without its comments: they are for the reader of the
// source, and shipped they were a third of the page's script. Comments are
// found by a real parser (acorn, which em++ needs anyway), never by pattern,
// so a "//" inside a string, a regular expression or a template stays. A
// line that held only a comment goes with it; nothing else changes.
//   node strip_comments.mjs SOURCE OUTPUT
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const acorn = require('acorn');

const [source, output] = process.argv.slice(2);
const text = readFileSync(source, 'utf8');
const comments = [];
acorn.parse(text, {
    ecmaVersion: 'latest',
    sourceType: 'module',
    onComment: (block, body, start, end) => comments.push([start, end]),
});

let kept = '';
let at = 0;
for (let [start, end] of comments) {
    // Blanks before the comment on its line go too; if nothing else is on
    // the line, so does its line break.
    const lineStart = text.lastIndexOf('\n', start - 1) + 1;
    const before = text.slice(lineStart, start);
    while (start > at && (text[start - 1] === ' ' || text[start - 1] === '\t')) {
        start -= 1;
    }
    if (before.trim() === '' && start === lineStart && text[end] === '\n') {
        end += 1;
    }
    kept += text.slice(at, start);
    at = end;
}
kept += text.slice(at);
writeFileSync(output, kept);
