// One kept town shared: a link to its profile whose fragment carries its
// name and notes. A browser never sends a fragment to a server, so the
// notes go only to whoever gets the link. Opening one offers to keep the
// town, with the limits a file's towns have; a town kept already is never
// changed without asking.
import { $, element, isolated, withNames } from './dom.js';

export const shareLink = (kept, town) => (
    `${kept.linkOf(town.link)}#${new URLSearchParams({ name: town.name, notes: town.notes })}`);

// What a link's fragment ("name=...&notes=...", as shareLink writes it)
// shares: {name, notes}, {refusal} when its text is not percent-encoded
// UTF-8 (URLSearchParams would put U+FFFD in silently), or null when it
// shares no town. A parameter given twice counts the first time.
export function readShared(fragment) {
    const values = new Map();
    for (const part of fragment.replace(/^#/, '').split('&')) {
        const [key, value = ''] = part.split(/=(.*)/s);
        let decoded;
        try {
            decoded = [key, value].map((text) => decodeURIComponent(text.replaceAll('+', ' ')));
        } catch {
            return { refusal: 'its name or notes are not written as a link writes text (a “%” followed by '
                + 'two hex digits of UTF-8 for each character that is not plain)' };
        }
        if (!values.has(decoded[0])) {
            values.set(decoded[0], decoded[1]);
        }
    }
    return values.has('name') ? { name: values.get('name'), notes: values.get('notes') ?? '' } : null;
}

// Once the page has opened at a link's profile: what its fragment shares.
export function offerShared(kept, fragment = location.hash) {
    const shared = readShared(fragment);
    const link = kept.shownLink();
    if (!shared || !link) {
        return;
    }
    const offer = $('share-offer');
    // It belongs to this profile: another one shown puts it away.
    offer.dataset.link = kept.linkOf(link);
    const say = (...parts) => {
        offer.replaceChildren(element('p', {}, ...parts));
        offer.hidden = false;
    };
    // Notes copied from a Windows program break lines with CR LF: the
    // engine reads them as every reader of kept towns does.
    const { name } = shared;
    const notes = shared.refusal ? '' : kept.engine.notesRead(shared.notes);
    const problem = shared.refusal ?? kept.engine.townTextProblem(name, notes);
    if (problem) {
        say(`This link shares a town that cannot be kept: ${problem}.`);
        return;
    }
    // The name as a sentence shows it: quoted, and isolated from the
    // sentence, whatever its direction and controls.
    const quoted = () => withNames`“${kept.engine.townTitle(name, link)}”`;
    const button = (text, act) => {
        const made = element('button', { type: 'button' }, text);
        made.addEventListener('click', () => {
            const town = act();
            if (town) {
                say('Kept ', ...quoted(), ': its name and notes are beside the profile.');
            }
        });
        return made;
    };
    const sharedNotes = notes === '' ? [] : [isolated(notes, 'p')];
    sharedNotes.forEach((paragraph) => paragraph.classList.add('shared-notes'));
    const town = kept.keptWith(link);
    if (!town) {
        say('This link shares a town, ', ...quoted(), `${notes === '' ? '' : ', with these notes'}. `,
            button('Keep it', () => kept.keep(link, name, notes)));
    } else if (town.name === name && town.notes === notes) {
        say('This link shares ', ...quoted(), ', which is kept here just so.');
        return;
    } else {
        say('This link shares this town as ', ...quoted(), `${notes === town.notes ? '' : ', with other notes'}; `,
            ...withNames`it is kept here as “${kept.title(town)}”. `,
            button('Use the link’s name and notes', () => {
                const refused = kept.save(town, 'name', name) ?? kept.save(town, 'notes', notes);
                return refused ? null : town;
            }));
    }
    offer.append(...sharedNotes);
}
