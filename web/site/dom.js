// The page's few helpers for building its parts: every text goes in as
// text, never parsed as HTML.
export const $ = (id) => document.getElementById(id);

export function element(tag, properties = {}, ...children) {
    const made = Object.assign(document.createElement(tag), properties);
    made.append(...children);
    return made;
}

export const plural = (count, one, many) => `${count} ${count === 1 ? one : many}`;

// Saves text as a file the browser downloads.
export function saveFile(name, type, text) {
    const url = URL.createObjectURL(new Blob([text], { type: `${type};charset=utf-8` }));
    element('a', { href: url, download: name }).click();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
}
