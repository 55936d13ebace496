// The profile shown, as a kept town: Keep is a state of the profile, not a
// way to make copies; a kept profile's name and notes stand beside it,
// editable there, and go with it to print; and it can be shared.
import { $, element } from './dom.js';
import { TownField } from './keptfields.js';
import { shareLink } from './keptshare.js';

export function startProfileTown(kept) {
    const keepButton = $('keep');
    const actionStatus = $('action-status');
    const fields = ['name', 'notes'].map((field) => new TownField(field, {
        label: field === 'name' ? 'Name' : 'Notes',
        maxLength: kept.limits[field],
        save: kept.save,
    }));
    $('kept-town-fields').append(...fields.map((box) => box.element));
    // The kept town whose profile is shown, or null.
    let shown = null;

    // What Keep did is said beside it, and in the list's status too.
    function told(...parts) {
        kept.tell(parts.map((part) => (typeof part === 'string' ? part : '')).join(''));
        actionStatus.replaceChildren(...parts);
    }

    function update() {
        const link = kept.shownLink();
        const town = link && kept.keptWith(link);
        keepButton.setAttribute('aria-pressed', String(Boolean(town)));
        $('kept-town').hidden = !town;
        const offer = $('share-offer');
        if (!offer.hidden && (!link || offer.dataset.link !== kept.linkOf(link))) {
            offer.hidden = true;
        }
        if (town !== shown) {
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
        $('print-name').textContent = shown ? kept.title(shown)
            : `${$('profile').textContent.split('\n', 1)[0]}, seed ${link.seed}`;
        $('print-notes').textContent = shown?.notes ?? '';
        $('print-link').textContent = kept.seedAndLink(link);
    }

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
                    kept.undo(town);
                    actionStatus.replaceChildren(kept.keptWith(town.link) === town ? `“${kept.title(town)}” is kept again.` : '');
                    keepButton.focus();
                });
                told(`Removed “${kept.title(town)}”. `, undo);
            }
            return;
        }
        const town = kept.keep(link);
        if (town) {
            told(`Kept “${kept.title(town)}”; its name and notes are beside the profile.`);
        } else {
            actionStatus.textContent = $('kept-notice').textContent;
        }
    });

    $('share').addEventListener('click', async () => {
        const town = shown;
        try {
            await kept.copy(shareLink(kept, town));
            actionStatus.textContent = `Copied a link that shares “${kept.title(town)}” with its notes.`;
        } catch {
            actionStatus.textContent = 'The browser did not allow copying the link.';
        }
    });

    // Every profile shown rewrites the link beside it.
    new MutationObserver(update).observe($('link'), { attributes: true });

    return {
        update,
        // The town changed elsewhere: its boxes here and the print follow.
        follow(town, fromOtherTab) {
            if (town === shown) {
                fields.forEach((box) => box.follow(fromOtherTab));
                printHead(kept.shownLink());
            }
        },
    };
}
