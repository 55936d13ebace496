// The choices form: the four choices the build wrote into the page from the
// engine's tables (the position is the code, and code 0 always leaves it to
// the dice), the population box, and on a narrow screen their summary when
// folded. It reads a request from the form and sets the form from a link.
import { $, quoted } from './dom.js';

const kMinInt32 = -2147483648;

export class ChoicesForm {
    // `choices` is the engine's choice table, each {field, param}.
    constructor(engine, choices) {
        this.engine = engine;
        this.choices = choices;
        this.form = $('choices');
        this.population = $('population');
        this.sizeClasses = engine.sizeClasses();
        this.maxPopulation = engine.populationLimits().maximum;
        this.fold = $('choices-fold');
        const narrow = matchMedia(this.fold.dataset.narrow);
        // Wide enough to show both, the choices never stay folded.
        narrow.addEventListener('change', () => {
            if (!narrow.matches) {
                this.fold.open = true;
            }
        });
        this.form.addEventListener('change', () => this.summarize());
        this.form.addEventListener('input', () => this.summarize());
    }

    code(param) {
        return Number(this.form.elements[param].value);
    }

    // The request the form makes with this population.
    request(population) {
        const request = { population };
        for (const { field, param } of this.choices) {
            request[field] = this.code(param);
        }
        return request;
    }

    // The form as a link's values set it, missing ones at their defaults.
    setFrom(values) {
        for (const { param } of this.choices) {
            this.form.elements[param].value = String(values[param] ?? 0);
        }
        this.population.value = String(values.pop ?? 0);
        this.summarize();
    }

    // The population in the box, or null after saying in one sentence what
    // is wrong with it.
    readPopulation() {
        const value = populationOf(this.population.value, this.maxPopulation);
        if (value === null) {
            const given = this.population.value.trim();
            const what = given === '' ? 'The population box is empty' : `${quoted(given)} is not a population`;
            this.setNotice(`${what}; type a whole number from 0 to ${this.engine.grouped(this.maxPopulation)}, `
                + 'where 0 rolls it.');
        }
        return value;
    }

    setNotice(text) {
        $('population-notice').textContent = text;
        // "true" spelt out: an empty aria-invalid reads as false.
        if (text === '') {
            this.population.removeAttribute('aria-invalid');
        } else {
            this.population.setAttribute('aria-invalid', 'true');
        }
    }

    // The folded choices read as one line: "Choices: Metropolis, Chaotic
    // Evil", the ones left to the dice unsaid.
    summarize() {
        const names = this.choices.filter(({ param }) => this.code(param) > 0).map(({ param }) => {
            const code = this.code(param);
            const control = this.form.elements[param];
            return param === 'size' ? this.sizeClasses[code - 1].name
                : control instanceof HTMLSelectElement ? control.options[code].text
                    : control[code].labels[0].textContent.trim();
        });
        const population = this.population.value.trim();
        if (population !== '0' && population !== '') {
            names.push(`population ${population}`);
        }
        $('choices-summary').textContent =
            `Choices: ${names.length === 0 ? 'all left to the dice' : names.join(', ')}`;
    }
}

// A whole number from the box, or null: plain, or in groups of three as the
// page prints it ("1,500") or as many write it ("1 500"), one separator
// throughout. Negative numbers and 1 to 19 pass: the engine refuses them
// with its own sentence.
export function populationOf(text, maximum) {
    const trimmed = text.trim();
    const groups = /^-?[0-9]{1,3}(?:(,|[ \u00a0\u202f])[0-9]{3})?(?:\1[0-9]{3})*$/;
    if (!/^-?[0-9]+$/.test(trimmed) && !groups.test(trimmed)) {
        return null;
    }
    const value = Number(trimmed.replace(/[^-0-9]/g, ''));
    return value >= kMinInt32 && value <= maximum ? value + 0 : null; // + 0: -0 is 0
}
