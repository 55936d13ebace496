// Kept towns in files: the kept-towns JSON file to move them between
// browsers (and to the command line), the town book in Markdown and the
// document formats that hold one, and the printed book. The engine's formats write both files and read the JSON
// back, with every check a file must pass: this module only moves them.
import { $, element, isolated, plural, saveFile } from './dom.js';

// `kept` is the page's kept towns: their list, the store, the engine and
// how it tells what happened (see kept.js).
export function startFiles(kept) {
    const { engine } = kept;

    const leftOut = () => (kept.unreadable === 0 ? ''
        : `; ${plural(kept.unreadable, 'kept town that cannot be read is', 'kept towns that cannot be read are')}`
            + ' not in it');

    $('export-json').addEventListener('click', () => {
        saveFile('quillmere-kept-towns.json', 'application/json', engine.townsFile(kept.towns));
        kept.copied();
        kept.tell(`Saved ${plural(kept.towns.length, 'kept town', 'kept towns')} as `
            + `quillmere-kept-towns.json${leftOut()}.`);
    });

    // The town book as one file in a format of the engine's table: the
    // Markdown book, and each format that holds a book as a document.
    const formats = engine.formatTable();
    function saveBook({ name, extension, mediaType }) {
        const file = `quillmere-town-book.${extension}`;
        saveFile(file, mediaType, engine.townBook(kept.towns, name, kept.address()));
        kept.tell(`Saved the town book of ${plural(kept.towns.length, 'kept town', 'kept towns')}`
            + ` as ${file}${leftOut()}.`);
    }
    const bookButton = (id, format) => $(id).addEventListener('click', () => saveBook(format));
    bookButton('export-markdown', formats.find(({ name }) => name === 'markdown'));
    for (const format of formats.filter(({ document, book }) => document && book).reverse()) {
        $('export-markdown').after(element('button', { id: `export-${format.name}`, type: 'button', disabled: true },
            `Export town book (${format.title})`));
        bookButton(`export-${format.name}`, format);
    }

    // Every town of the file not kept already, or nothing at all: a town the
    // browser refuses to store takes back the ones stored before it.
    function importTowns(name, { towns, repeated }) {
        const added = [];
        const now = Date.now();
        for (const town of towns) {
            if (kept.keptWith(town.link)) {
                continue;
            }
            Object.assign(town, { kept: now + added.length, summary: kept.summary(town) });
            const refused = kept.store.save(town);
            if (refused) {
                added.forEach((stored) => kept.store.remove(stored));
                kept.tell(`${name} was not imported: ${refused}; the towns kept before are unchanged.`, true);
                return;
            }
            added.push(town);
        }
        kept.add(added);
        const known = repeated + towns.length - added.length;
        kept.tell(`Imported ${plural(added.length, 'kept town', 'kept towns')} from ${name}`
            + `${known > 0 ? `; ${plural(known, 'was', 'were')} already kept` : ''}.`);
    }

    const picker = $('import');
    $('import-button').addEventListener('click', () => picker.click());
    picker.addEventListener('change', async () => {
        kept.readTowns();
        const file = picker.files[0];
        picker.value = ''; // the same file may be chosen again
        if (!file) {
            return;
        }
        const name = kept.quoted(file.name);
        // Refused by its size before it is read at all.
        const tooLarge = engine.sizeRefusal(file.size);
        const read = tooLarge ? null : engine.readTownsFile(await file.text());
        const refusal = tooLarge || read.refusal;
        if (refusal) {
            kept.tell(engine.refusalSentence(name, refusal), true);
            return;
        }
        importTowns(name, read);
    });

    // The town book, one kept town a page, in a container only print shows.
    $('print-book').addEventListener('click', () => {
        $('townbook').replaceChildren(...kept.towns.map((town) => element('section', { className: 'book-page' },
            isolated(kept.title(town), 'h2'),
            Object.assign(isolated(town.notes, 'p'), { className: 'book-notes' }),
            element('p', { className: 'book-link' }, kept.seedAndLink(town.link)),
            element('pre', {}, kept.withProfile(town.link, (profile) => profile.text())))));
        document.body.classList.add('printing-book');
        window.print();
    });
    addEventListener('afterprint', () => document.body.classList.remove('printing-book'));
}
