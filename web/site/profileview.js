// The profile shown: its text exactly as the engine wrote it, the readable
// view beside it (figures, races, roster and the engine's picture), its
// link and what the page says of it. Everything here is the engine's own
// text, put in as text; the one markup parsed is the engine's SVG, every
// text in it escaped by the engine. What the page adds to a profile (a
// kept town's name, its people) goes beside it from here.
import { $, element, setNotice } from './dom.js';
import { showPeople, showPeopleTable } from './people.js';
import { withProfile, written } from './press.js';

export class ProfileView {
    constructor(engine) {
        this.engine = engine;
        this.raceNames = engine.raceNames();
        this.sizeClasses = engine.sizeClasses();
        // The picture is drawn when it is near the screen or printed: a
        // press with it out of sight costs nothing for it, and scrolling to
        // it or printing draws the profile shown then. Until then the last
        // one drawn keeps its place, hidden, so that nothing moves.
        this.picture = { entry: null, svg: null, drawn: null, inView: false };
        new IntersectionObserver(([{ isIntersecting }]) => {
            this.picture.inView = isIntersecting;
            if (isIntersecting) {
                this.drawPicture();
            }
        }, { rootMargin: '200px' }).observe($('picture'));
        // The readable view's tables: at once when near the screen, else
        // after the press's frame (deferred, never skipped: a screen reader,
        // find in page or print finds them up to date).
        this.readable = { update: null, inView: false };
        new IntersectionObserver(([{ isIntersecting }]) => {
            this.readable.inView = isIntersecting;
            if (isIntersecting) {
                this.updateReadable();
            }
        }, { rootMargin: '200px' }).observe($('readable'));
        addEventListener('beforeprint', () => {
            this.updateReadable();
            this.drawPicture();
        });
    }

    grouped(value) {
        // Most counts in a roster are small: those need no commas and no call.
        return value < 1000 ? String(value) : this.engine.grouped(value);
    }

    // Shows the press's profile as `entry` ({seed, n, request, notice}),
    // with the dice when `explain`; returns the profile's {size, population}.
    show(press, entry, { link, status, explain }) {
        const data = JSON.parse(press.write('json', false));
        this.showText(press.text());
        this.showPicture(press, entry);
        if (explain) {
            $('rolls').textContent = press.rolls();
        }
        $('dice').hidden = !explain;
        const names = press.names(entry.seed, entry.n);
        showPeople(names);
        this.showReadable(press.figures(), data, names);
        $('link').href = link;
        $('link').hidden = false;
        $('status').textContent = status;
        setNotice($('link-notice'), entry.notice);
        $('size-note').textContent = this.sizeNote(entry.request, data);
        $('action-status').textContent = '';
        $('actions').hidden = false;
        return data;
    }

    // The text with each entry of a line ("4 level-2;", "Humans: 14,989;")
    // kept whole, so that a narrow screen breaks a line only between
    // entries. The spans add no characters: what is copied or printed is
    // the engine's text, byte for byte.
    showText(text) {
        const pieces = [];
        for (const line of text.split(/(?<=\n)/)) {
            if (!line.includes(';')) {
                pieces.push(line);
                continue;
            }
            for (const part of line.split(/(?<=;)(?=\s)/)) {
                const [, space, entry, end] = part.match(/^(\s*)(.*?)(\s*)$/s);
                pieces.push(space, element('span', {}, entry), end);
            }
        }
        $('profile').replaceChildren(...pieces.filter((piece) => piece !== ''));
    }

    // A chosen size that the given population overrode, said beside the choice.
    sizeNote(request, data) {
        const chosen = this.sizeClasses[request.size - 1]?.name;
        if (request.population === 0 || !chosen || chosen === data.size) {
            return '';
        }
        return `The population of ${this.grouped(request.population)} made this a ${data.size}, `
            + `not a ${chosen}: a population given decides the size.`;
    }

    showPicture(press, entry) {
        this.picture.entry = entry;
        this.picture.drawn = null;
        if (this.picture.inView) {
            this.picture.svg = written(press, entry, 'svg', false);
            this.drawPicture();
        } else {
            this.picture.svg = null;
            $('picture').classList.add('stale');
        }
    }

    drawPicture() {
        const { entry } = this.picture;
        if (!entry || this.picture.drawn === entry) {
            return;
        }
        this.picture.drawn = entry;
        // The engine's own SVG, every text in it escaped by the engine.
        $('picture').innerHTML = this.picture.svg
            ?? withProfile(this.engine, entry.state, entry.request, (press) => written(press, entry, 'svg', false));
        $('picture').classList.remove('stale');
    }

    showReadable(figures, data, names) {
        this.readable.update = () => {
            this.drawReadable(figures, data);
            showPeopleTable(names);
        };
        if (this.readable.inView || $('readable').hidden) {
            this.updateReadable();
        } else {
            requestAnimationFrame(() => setTimeout(() => this.updateReadable()));
        }
        $('readable').hidden = false;
    }

    updateReadable() {
        const { update } = this.readable;
        this.readable.update = null;
        update?.();
    }

    // The figures as the engine's documents list them, the races, and the
    // roster: classes down, levels across, highest first, only levels
    // someone holds.
    drawReadable(figures, data) {
        const cell = (tag, text, properties = {}) => element(tag, properties, text);
        $('figures').replaceChildren(...figures.map(([term, value]) => element('div', {},
            cell('dt', term), cell('dd', value))));

        const counts = Object.values(data.races);
        $('races').tBodies[0].replaceChildren(...this.raceNames.map((name, i) => element('tr', {},
            cell('th', name, { scope: 'row' }), cell('td', this.grouped(counts[i])))));

        const levels = [...new Set(data.classes.flatMap((c) => Object.keys(c.levels).map(Number)))]
            .sort((a, b) => b - a);
        const roster = $('roster');
        roster.tHead.replaceChildren(
            element('tr', {}, cell('th', 'Class', { scope: 'col', rowSpan: 2 }),
                cell('th', 'Inhabitants at level', { scope: 'colgroup', colSpan: levels.length })),
            element('tr', {}, ...levels.map((level) => cell('th', String(level), { scope: 'col' }))));
        roster.tBodies[0].replaceChildren(...data.classes.map((c) => element('tr', {},
            cell('th', c.class, { scope: 'row' }),
            ...levels.map((level) => cell('td', level in c.levels ? this.grouped(c.levels[level]) : '')))));
    }
}
