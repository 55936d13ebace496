// A box that edits a kept town's name or notes. Each change is saved as it
// is typed. Text that could not be saved (a full store, a character a name
// cannot hold, a change made meanwhile in another tab) stays in the box,
// which says so itself, for screen readers too, until a later save
// succeeds: nothing typed is ever dropped or replaced unseen.
import { element } from './dom.js';

let fields = 0;

export class TownField {
    // `field` is 'name' or 'notes'; `save(town, field, text)` stores the
    // text and gives back null, or why it was not saved.
    constructor(field, { label, maxLength, save }) {
        const id = `town-field-${++fields}`;
        this.field = field;
        this.save = save;
        this.box = element(field === 'notes' ? 'textarea' : 'input', {
            id, maxLength, autocomplete: 'off', dir: 'auto', ...(field === 'notes' ? { rows: 3 } : { type: 'text' }),
        });
        this.problem = element('p', { id: `${id}-problem`, className: 'field-problem', hidden: true });
        this.box.setAttribute('aria-describedby', this.problem.id);
        this.element = element('div', { className: 'town-field' },
            element('label', { htmlFor: id }, label), this.box, this.problem);
        this.box.addEventListener('input', () => this.keep());
    }

    // Shows the town's text; the box's own unsaved text goes.
    show(town) {
        this.town = town;
        this.box.value = town[this.field];
        this.mark(null);
    }

    // The box's text saved, or marked with why not.
    keep() {
        this.problem.hidden = true;
        const refused = this.save(this.town, this.field, this.box.value);
        this.mark(refused && `Not saved: ${refused}.`);
    }

    // The town changed elsewhere: in another view of it here, or in another
    // tab, which the box then says. An untouched box follows; one being
    // typed in, or holding text not saved, keeps its text and says that
    // the kept text differs.
    follow(fromOtherTab) {
        const stored = this.town[this.field];
        if (this.box.value === stored) {
            if (this.unsaved) {
                this.mark(null);
            }
        } else if (document.activeElement !== this.box && !this.unsaved) {
            this.box.value = stored;
            if (fromOtherTab) {
                this.note('Changed in another tab.');
            }
        } else if (fromOtherTab) {
            this.mark('Not saved: this town was changed in another tab.', true);
        }
    }

    // A word under the box that marks nothing wrong.
    note(text) {
        this.mark(null);
        this.problem.hidden = false;
        this.problem.textContent = text;
    }

    // `text` shows under the box and marks it invalid; null clears both. A
    // change from another tab offers the two texts to choose from.
    mark(text, changedElsewhere = false) {
        this.unsaved = text !== null;
        this.problem.hidden = !this.unsaved;
        this.problem.replaceChildren(text ?? '');
        if (changedElsewhere) {
            const mine = element('button', { type: 'button' }, 'Keep this text');
            const theirs = element('button', { type: 'button' }, 'Take the other tab’s');
            mine.addEventListener('click', () => {
                this.keep();
                this.box.focus();
            });
            theirs.addEventListener('click', () => {
                this.show(this.town);
                this.box.focus();
            });
            this.problem.append(' ', mine, ' ', theirs);
        }
        // "true" spelt out: an empty aria-invalid reads as false.
        if (this.unsaved) {
            this.box.setAttribute('aria-invalid', 'true');
        } else {
            this.box.removeAttribute('aria-invalid');
        }
    }
}
