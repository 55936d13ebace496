// Links to profiles: the parameters a link may carry, from the link's table
// in the engine's formats, each checked on its own (a bad one is ignored,
// its default used, and the notice names it), and the link of a profile.
import { quoted } from './dom.js';

export class Links {
    // `choices` is the engine's choice table: each {field, param}.
    constructor(engine, choices) {
        this.engine = engine;
        this.choices = choices;
        const { minimum, maximum } = engine.populationLimits();
        this.rules = {};
        for (const { name, minimum: min, maximum: max } of engine.linkParameters()) {
            const what = choices.some(({ param }) => param === name) ? 'a code' : 'a whole number';
            this.rules[name] = { min, max, accepted: `${what} from ${min} to ${max}` };
        }
        this.rules.pop.accepted = `0, or a whole number from ${minimum} to ${maximum}`;
        this.rules.pop.refused = (value) => engine.isRefusedPopulation(value);
        this.maxSeed = this.rules.seed.max;
    }

    // The values of a link's query, what was ignored and why, and whether
    // it names a profile (a seed or n) rather than only choices.
    read(search) {
        const params = new URLSearchParams(search);
        const values = {};
        const seen = new Set();
        const ignored = [];
        for (const [name, text] of params) {
            // Own rules only: "constructor" or "__proto__" would find Object's.
            const rule = Object.hasOwn(this.rules, name) ? this.rules[name] : undefined;
            const value = /^[0-9]{1,10}$/.test(text) ? Number(text) : NaN;
            if (!rule) {
                ignored.push(`${quoted(name)} (not a link parameter)`);
            } else if (seen.has(name)) {
                ignored.push(`${name}=${quoted(text)} (${name} was already given)`);
            } else if (value >= rule.min && value <= rule.max && !rule.refused?.(value)) {
                values[name] = value;
            } else {
                ignored.push(`${name}=${quoted(text)} (${rule.accepted})`);
            }
            seen.add(name);
        }
        return { values, ignored, makesProfile: params.has('seed') || params.has('n') };
    }

    // The request a link's values make, missing ones at their defaults.
    requestOf(values) {
        const request = { population: values.pop ?? 0 };
        for (const { field, param } of this.choices) {
            request[field] = values[param] ?? 0;
        }
        return request;
    }

    // The link's values of a request, by parameter.
    paramsOf(request) {
        const params = { pop: request.population };
        for (const { field, param } of this.choices) {
            params[param] = request[field];
        }
        return params;
    }

    sameRequest(a, b) {
        return a.population === b.population && this.choices.every(({ field }) => a[field] === b[field]);
    }

    // The address that opens the page at this profile.
    linkFor({ seed, n, request }) {
        return new URL(`?${this.engine.linkQuery({ seed, n, request })}`, location.href).href;
    }
}
