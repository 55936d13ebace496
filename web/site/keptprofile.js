// The profile shown, as a kept town: Keep is a state of the profile, not a
// way to make copies; a kept profile's name and notes stand beside it,
// editable there, and go with it to print; and it can be shared.
import { $, balanced, element, withNames } from './dom.js';
import { TownField } from './keptfields.js';
import { shareLink } from './keptshare.js';

export function startProfileTown(kept) {
    const keepButton = $('keep');
    const actionStatus = $('action-status');
    const section = $('kept-town');
    const fields = ['name', 'notes'].map((field) => new TownField(field, {
        label: field === 'name' ? 'Name' : 'Notes',
        maxLength: kept.limits[field],
        save: kept.save,
    }));
    // Removed in another tab while typed in here: the boxes stay, and say so.
    const keepAgain = element('button', { type: 'button' }, 'Keep it again');
    const orphan = element('p', { className: 'field-problem', hidden: true },
        'Removed in another tab: what you type here is not kept. ', keepAgain);
    $('kept-town-fields').append(...fields.map((box) => box.element), orphan);
    // The kept town whose profile is shown, or null.
    let shown = null;

    // What Keep did is said beside it, and in the list's status too (each
    // part made again there: an element has one place).
    function told(...parts) {
        kept.tell(parts.filter((part) => typeof part === 'string' || part.localName === 'bdi')
            .map((part) => (typeof part === 'string' ? part : part.cloneNode(true))));
        actionStatus.replaceChildren(...parts);
    }

    const holdsFocus = (town) => town === shown && section.contains(document.activeElement);

    function update() {
        const link = kept.shownLink();
        const town = link && kept.keptWith(link);
        keepButton.setAttribute('aria-pressed', String(Boolean(town)));
        const orphaned = !town && shown && holdsFocus(shown) && link && kept.linkOf(shown.link) === kept.linkOf(link);
        orphan.hidden = !orphaned;
        section.hidden = !town && !orphaned;
        const offer = $('share-offer');
        if (!offer.hidden && (!link || offer.dataset.link !== kept.linkOf(link))) {
            offer.hidden = true;
        }
        if (town !== shown && !orphaned) {
            shown = town ?? null;
            if (town) {
                fields.forEach((box) => box.show(town));
            }
        }
        printHead(link);
    }

    // A printed profile says what it is: its name (kept or not), its notes,
    // its seed and its link.
    function printHead(link) {
        if (!link) {
            return;
        }
        $('print-name').textContent = shown ? balanced(kept.title(shown))
            : `${$('profile').textContent.split('\n', 1)[0]}, seed ${link.seed}`;
        $('print-notes').textContent = balanced(shown?.notes ?? '');
        $('print-link').textContent = kept.seedAndLink(link);
    }

    keepAgain.addEventListener('click', () => {
        const town = shown;
        if (kept.undo(town) === town) {
            fields.forEach((box) => box.keep());
        }
        keepButton.focus();
    });

    keepButton.addEventListener('click', () => {
        kept.readTowns();
        const link = kept.shownLink();
        if (!link) {
            return;
        }
        if (shown) {
            const town = shown;
            if (kept.remove(town)) {
                const undo = element('button', { type: 'button' }, 'Undo');
                undo.addEventListener('click', () => {
                    const again = kept.undo(town);
                    actionStatus.replaceChildren(...(again === town ? withNames`“${kept.title(town)}” is kept again.` : []));
                    keepButton.focus();
                });
                told(...withNames`Removed “${kept.title(town)}”. `, undo);
            }
            return;
        }
        const town = kept.keep(link);
        if (town) {
            told(...withNames`Kept “${kept.title(town)}”; its name and notes are beside the profile.`);
        } else {
            actionStatus.textContent = $('kept-notice').textContent;
        }
    });

    $('share').addEventListener('click', async () => {
        const town = shown;
        try {
            await kept.copy(shareLink(kept, town));
            actionStatus.replaceChildren(...withNames`Copied a link that shares “${kept.title(town)}” with its notes.`);
        } catch {
            actionStatus.textContent = 'The browser did not allow copying the link.';
        }
    });

    // Every profile shown rewrites the link beside it.
    new MutationObserver(update).observe($('link'), { attributes: true });

    return {
        update,
        holdsFocus,
        // The town changed elsewhere: its boxes here and the print follow.
        follow(town, fromOtherTab) {
            if (town === shown) {
                fields.forEach((box) => box.follow(fromOtherTab));
                printHead(kept.shownLink());
            }
        },
    };
}
