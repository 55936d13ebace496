// One kept town shared: a link to its profile whose fragment carries its
// name and notes. A browser never sends a fragment to a server, so the
// notes go only to whoever gets the link. Opening one offers to keep the
// town, with the limits a file's towns have; a town kept already is never
// changed without asking.
import { $, element } from './dom.js';

export const shareLink = (kept, town) => (
    `${kept.linkOf(town.link)}#${new URLSearchParams({ name: town.name, notes: town.notes })}`);

// Once the page has opened at a link's profile: what its fragment shares.
export function offerShared(kept) {
    const shared = new URLSearchParams(location.hash.slice(1));
    const link = kept.shownLink();
    if (!shared.has('name') || !link) {
        return;
    }
    const name = shared.get('name');
    const notes = shared.get('notes') ?? '';
    const offer = $('share-offer');
    // It belongs to this profile: another one shown puts it away.
    offer.dataset.link = kept.linkOf(link);
    const say = (...parts) => {
        offer.replaceChildren(element('p', {}, ...parts));
        offer.hidden = false;
    };
    const problem = kept.engine.townTextProblem(name, notes);
    if (problem) {
        say(`This link shares a town that cannot be kept: ${problem}.`);
        return;
    }
    const quoted = `“${kept.engine.townTitle(name, link.seed)}”`;
    const button = (text, act) => {
        const made = element('button', { type: 'button' }, text);
        made.addEventListener('click', () => {
            const town = act();
            if (town) {
                say(`Kept ${quoted}: its name and notes are beside the profile.`);
            }
        });
        return made;
    };
    const sharedNotes = notes === '' ? [] : [element('p', { className: 'shared-notes' }, notes)];
    const town = kept.keptWith(link);
    if (!town) {
        say(`This link shares a town, ${quoted}${notes === '' ? '' : ', with these notes'}. `,
            button('Keep it', () => kept.keep(link, name, notes)));
    } else if (town.name === name && town.notes === notes) {
        say(`This link shares ${quoted}, which is kept here just so.`);
        return;
    } else {
        say(`This link shares this town as ${quoted}${notes === town.notes ? '' : ', with other notes'}; `
            + `it is kept here as “${kept.title(town)}”. `,
        button('Use the link’s name and notes', () => {
            const refused = kept.save(town, 'name', name) ?? kept.save(town, 'notes', notes);
            return refused ? null : town;
        }));
    }
    offer.append(...sharedNotes);
}
