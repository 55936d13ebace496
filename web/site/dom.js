// The page's few helpers for building its parts: every text goes in as
// text, never parsed as HTML.
export const $ = (id) => document.getElementById(id);

export function element(tag, properties = {}, ...children) {
    const made = Object.assign(document.createElement(tag), properties);
    made.append(...children);
    return made;
}

// Longest piece of a link or a box quoted back in a notice.
const kQuotedLength = 40;

// Text a user wrote, to be shown isolated: an isolate it opens (U+2066 to
// U+2068) and leaves open is closed at its end, so that the element that
// isolates it closes its own. An override or embedding it opens ends with
// the isolate by itself.
export function balanced(text) {
    let open = 0;
    for (const char of text) {
        if (char >= '\u2066' && char <= '\u2068') {
            open += 1;
        } else if (char === '\u2069' && open > 0) {
            open -= 1;
        }
    }
    return text + '\u2069'.repeat(open);
}

// A user's text as an element of its own, isolated from what is around it
// (<bdi>): its direction and controls reach no further.
export const isolated = (text, tag = 'bdi') => element(tag, { dir: 'auto' }, balanced(text));

// The parts of a sentence whose values are texts a user wrote (a town's
// name, a search), each isolated: withNames`Kept “${name}”.`
export const withNames = (strings, ...texts) => strings.flatMap((text, i) => (
    i < texts.length ? [text, isolated(texts[i])] : [text]));

// `text` quoted for a notice, cut short so that a huge value stays one line.
export function quoted(text) {
    const chars = Array.from(text);
    return `“${chars.slice(0, kQuotedLength).join('')}${chars.length > kQuotedLength ? '…' : ''}”`;
}

// A notice that shows only when it says something: never an empty box.
export function setNotice(notice, text) {
    notice.textContent = text ?? '';
    notice.hidden = notice.textContent === '';
}

export const plural = (count, one, many) => `${count} ${count === 1 ? one : many}`;

// Saves text as a file the browser downloads.
export function saveFile(name, type, text) {
    const url = URL.createObjectURL(new Blob([text], { type: `${type};charset=utf-8` }));
    element('a', { href: url, download: name }).click();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
}
