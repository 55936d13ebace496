// The profiles of this visit: the page's one random source, every profile
// made, the one shown, and opening a link. The source is seeded once, when
// the page opens, and every press draws on from its state. A run is a row
// of presses with the same choices: its first state and its length are
// what a link carries, so that `quillmere-cli --seed S --count N` ends with
// the same profile. Each profile made is kept as the state it started
// from, which makes it again exactly, at any time, in one press.
import { $, element, setNotice } from './dom.js';
import { AddressBar } from './history.js';
import { loadMade, saveMade } from './made.js';
import { withProfile } from './press.js';

export class Profiles {
    constructor({ engine, links, form, view }) {
        Object.assign(this, { engine, links, form, view });
        this.seed = 0;
        this.state = 0;
        this.run = null;
        this.made = [];
        this.shown = -1;
        this.address = new AddressBar();
        this.firstShown = false;
        this.explain = $('explain');
        $('history').addEventListener('click', (event) => {
            const button = event.target.closest('button');
            if (button) {
                this.show(Number(button.dataset.index));
            }
        });
        // Only the dice section follows the box at once; copying and saving
        // read it when they run.
        this.explain.addEventListener('change', () => {
            const entry = this.made[this.shown];
            if (!entry) {
                return;
            }
            if (this.explain.checked) {
                $('rolls').textContent = withProfile(engine, entry.state, entry.request, (press) => press.rolls());
            }
            $('dice').hidden = !this.explain.checked;
            // A copy or save made before had the dice as the box stood then.
            $('action-status').textContent = '';
        });
    }

    // The entry of the profile shown, or undefined.
    get current() {
        return this.made[this.shown];
    }

    // One press of Generate Town with this request. A notice given goes with
    // the profile it is made with, and shows whenever that profile does.
    // Returns the entry made, or null when the engine refused (and said why).
    press(request, notice = '') {
        const made = withProfile(this.engine, this.state, request, (press) => {
            if (press.refused()) {
                return null;
            }
            if (!this.run || !this.links.sameRequest(this.run.request, request)) {
                this.run = { seed: this.state, request, count: 0 };
            }
            this.run.count += 1;
            const entry = { seed: this.run.seed, n: this.run.count, request, state: this.state, notice };
            this.state = press.nextState();
            // A reload opens the link of the profile last shown: the list has
            // it, and the notice is the one this opening gives.
            const last = this.made.at(-1);
            if (last && last.seed === entry.seed && last.n === entry.n
                && this.links.sameRequest(last.request, request)) {
                last.notice = notice;
                this.show(this.made.length - 1, press);
                return last;
            }
            this.made.push(entry);
            const { size, population } = this.show(this.made.length - 1, press);
            entry.label = `${size}, ${this.view.grouped(population)}`;
            this.addToList(this.made.length - 1, entry.label);
            this.markShown();
            saveMade(this.made);
            return entry;
        });
        if (!made) {
            this.form.setNotice(this.engine.refusalMessage());
        }
        return made;
    }

    // Shows the index-th profile made, made again unless given; returns the
    // profile's {size, population}.
    show(index, press) {
        const entry = this.made[index];
        if (!press) {
            return withProfile(this.engine, entry.state, entry.request, (again) => this.show(index, again));
        }
        const link = this.links.linkFor(entry);
        const status = entry.seed === this.seed
            ? `Profile ${entry.n} of seed ${entry.seed}.`
            : `Profile ${entry.n} of seed ${entry.seed}. That seed is where the dice stood `
                + 'when these choices were first used, after the profiles before them.';
        this.shown = index;
        const data = this.view.show(press, entry, { link, status, explain: this.explain.checked });
        this.address.show(link);
        this.markShown();
        if (!this.firstShown) {
            // The first profile this page shows, for the benchmark to time.
            performance.mark('quillmere-first-profile');
            this.firstShown = true;
        }
        return data;
    }

    // The list of profiles made marks the one shown.
    markShown() {
        const list = $('history');
        list.querySelector('[aria-current]')?.removeAttribute('aria-current');
        list.querySelector(`[data-index="${this.shown}"]`)?.setAttribute('aria-current', 'true');
    }

    addToList(index, label) {
        const button = element('button', { type: 'button' }, label);
        button.dataset.index = String(index);
        $('history').prepend(element('li', {}, button));
        $('made').hidden = false;
    }

    // The profiles made earlier in this tab, each checked as a link is.
    restore() {
        const { maxSeed } = this.links;
        this.made = loadMade((stored) => {
            const { seed, n, state, label } = stored ?? {};
            if (!Number.isSafeInteger(state) || state < 0 || state > maxSeed || typeof label !== 'string') {
                return null;
            }
            const params = { seed, n, ...this.links.paramsOf(stored?.request ?? {}) };
            const { values, ignored } = this.links.read(new URLSearchParams(
                Object.entries(params).map(([name, value]) => [name, String(value)])));
            return ignored.length > 0 ? null
                : { seed: values.seed, n: values.n, request: this.links.requestOf(values), state, label, notice: '' };
        });
        this.made.forEach((entry, index) => this.addToList(index, entry.label));
    }

    // Opens a link as the page opens one: its choices set, its profile made
    // (pressing goes on from it), or only its choices when it names no seed
    // or n. Returns whether it made a profile.
    open(href) {
        const link = this.links.read(new URL(href).search);
        const { values } = link;
        this.form.setFrom(values);
        const notice = link.ignored.length === 0 ? ''
            : 'This link had parameters that were ignored, with defaults used instead: '
                + `${link.ignored.join('; ')}.`;

        // Like the desktop window: the clock in whole seconds, unless a link says.
        this.seed = values.seed ?? Math.floor(Date.now() / 1000) % (this.links.maxSeed + 1);
        this.state = this.seed;
        $('status').textContent = values.seed === undefined
            ? `Dice seeded with ${this.seed}, the clock when the page opened. Choose and press Generate Town.`
            : `Dice seeded with ${this.seed} from the link.`;

        if (!link.makesProfile) {
            setNotice($('link-notice'), notice);
            return false;
        }
        const n = values.n ?? 1;
        const request = this.form.request(values.pop ?? 0);
        this.state = this.engine.stateAfter(this.seed, request, n - 1);
        this.run = { seed: this.seed, request, count: n - 1 };
        this.press(request, notice);
        return true;
    }

    // Back or Forward, or a kept town opened: the profile of that link, from
    // the list of profiles made when it is there, else made as a link makes
    // it. Returns whether a profile is shown for it.
    showLink(href) {
        const { values, ignored, makesProfile } = this.links.read(new URL(href).search);
        const request = this.links.requestOf(values);
        const index = ignored.length > 0 || !makesProfile ? -1 : this.made.findIndex((entry) => (
            entry.seed === values.seed && entry.n === (values.n ?? 1) && this.links.sameRequest(entry.request, request)));
        if (index >= 0) {
            this.show(index);
            return true;
        }
        return this.open(href);
    }
}
