// Kept towns in localStorage, one key per town, so that writing one can
// never spoil another. localStorage rather than IndexedDB: a kept town is a
// few hundred bytes, the list is drawn in one task once the first profile
// is painted, and a refused write (a full store, a private window) shows up as an
// exception at the very write that failed, where its notice belongs.
const kPrefix = 'quillmere.kept.';
// What the last exported copy held: each town's id and fingerprint.
const kCopiedKey = 'quillmere.copied';
export const kKeptVersion = 1;

// Why a write failed, as the end of a notice's sentence.
function refusal(error) {
    return error?.name === 'QuotaExceededError'
        ? 'the browser\'s storage for this page is full'
        : 'the browser does not let this page store data (a private window, or site data turned off)';
}

function storage() {
    // Reading window.localStorage itself throws where site data is blocked.
    return window.localStorage;
}

// Whether a change another tab made (a storage event's key) may be a kept
// town's: null is the whole store cleared.
export const isKeptKey = (key) => key === null || key.startsWith(kPrefix) || key === kCopiedKey;

// The towns held, brought up to the store's towns `found`: a town already
// held stays the same object, its texts brought up to date, so that its row
// and boxes stay too. Gives the towns in the store's order, those whose
// texts changed, and those held that the store no longer has (another tab
// removed them).
export function mergeStored(held, found) {
    const byId = new Map(held.map((town) => [town.id, town]));
    const changed = [];
    const towns = found.map((town) => {
        const known = byId.get(town.id);
        if (!known) {
            return town;
        }
        if (known.name !== town.name || known.notes !== town.notes) {
            Object.assign(known, { name: town.name, notes: town.notes });
            changed.push(known);
        }
        return known;
    });
    const ids = new Set(towns.map((town) => town.id));
    return { towns, changed, gone: held.filter((town) => !ids.has(town.id)) };
}

// What a copy holds of a town: its name, notes and link, in one short text.
export function fingerprint({ name, notes, link }) {
    let hash = 0x811c9dc5; // FNV-1a: changes are counted, not guarded against
    for (const char of `${name}\u0000${notes}\u0000${JSON.stringify(link)}`) {
        hash = Math.imul(hash ^ char.codePointAt(0), 0x01000193) >>> 0;
    }
    return hash.toString(36);
}

// How many towns differ from the copy last exported ({id: fingerprint}):
// kept since, changed since, or removed since. null when there is no copy.
export function changesSince(copied, towns) {
    if (!copied) {
        return null;
    }
    let changes = 0;
    const ids = new Set();
    for (const town of towns) {
        ids.add(town.id);
        changes += copied[town.id] === fingerprint(town) ? 0 : 1;
    }
    return changes + Object.keys(copied).filter((id) => !ids.has(id)).length;
}

export class KeptStore {
    // `readTowns(entries)` gives, for [text, entry] pairs, each stored
    // entry's town, its name, notes and link checked by the engine's reader,
    // or null.
    constructor(readTowns) {
        this.readTowns = readTowns;
    }

    // Every kept town that can be read, oldest first, and what could not be
    // read. Entries that are damaged or from a later version are left
    // exactly as they are: a later version may still read them.
    load() {
        const result = { towns: [], damaged: 0, newer: 0, unavailable: null };
        const entries = [];
        try {
            const store = storage();
            for (let i = 0; i < store.length; ++i) {
                const key = store.key(i);
                if (key?.startsWith(kPrefix)) {
                    this.loadEntry(key, store.getItem(key), result, entries);
                }
            }
        } catch (error) {
            result.unavailable = refusal(error);
        }
        const towns = this.readTowns(entries.map(({ text, entry }) => [text, entry]));
        entries.forEach(({ key, entry }, i) => {
            if (!towns[i] || !Number.isSafeInteger(entry.kept)) {
                result.damaged += 1;
                return;
            }
            // What the list says of the profile, kept with it so that a
            // thousand towns are listed without making a profile for each.
            const summary = typeof entry.size === 'string' && Number.isSafeInteger(entry.population)
                ? { size: entry.size, population: entry.population } : null;
            result.towns.push({ ...towns[i], id: key.slice(kPrefix.length), kept: entry.kept, summary });
        });
        result.towns.sort((a, b) => a.kept - b.kept || (a.id < b.id ? -1 : 1));
        return result;
    }

    // An entry of this version goes to be read; others are counted.
    loadEntry(key, text, result, entries) {
        let entry;
        try {
            entry = JSON.parse(text);
        } catch {
            result.damaged += 1;
            return;
        }
        const version = entry?.version;
        if (Number.isSafeInteger(version) && version > kKeptVersion) {
            result.newer += 1;
        } else if (version === kKeptVersion) {
            entries.push({ key, text, entry });
        } else {
            result.damaged += 1;
        }
    }

    // A fresh id for a town kept now: never one already in the store, so a
    // new town cannot land on an entry this version could not read.
    newId() {
        const store = storage();
        for (;;) {
            const id = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 8)}`;
            if (store.getItem(kPrefix + id) === null) {
                return id;
            }
        }
    }

    // Stores the town under its id (giving it one if it has none). Returns
    // null, or why the browser refused.
    save(town) {
        try {
            town.id ??= this.newId();
            const { name, notes, link, kept, summary } = town;
            storage().setItem(kPrefix + town.id, JSON.stringify(
                { version: kKeptVersion, name, notes, link, kept, ...summary }));
            return null;
        } catch (error) {
            return refusal(error);
        }
    }

    // What the last exported copy held, or null.
    copied() {
        try {
            const copied = JSON.parse(storage().getItem(kCopiedKey));
            return copied && typeof copied.towns === 'object' ? copied.towns : null;
        } catch {
            return null;
        }
    }

    // These towns are in a copy now. Returns null, or why it was not noted.
    noteCopied(towns) {
        try {
            storage().setItem(kCopiedKey, JSON.stringify(
                { version: 1, towns: Object.fromEntries(towns.map((town) => [town.id, fingerprint(town)])) }));
            return null;
        } catch (error) {
            return refusal(error);
        }
    }

    remove(town) {
        try {
            storage().removeItem(kPrefix + town.id);
            return null;
        } catch (error) {
            return refusal(error);
        }
    }
}
