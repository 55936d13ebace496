// Names: the town's name as the profile's heading, and its notable people
// under the profile and in the readable view. The engine makes every name
// from the profile's link; this module only shows them.
import { $, element } from './dom.js';

// names: what the engine's profile.names(seed, n) gives.
export function showPeople(names) {
    $('result-title').textContent = names.town;
    $('people-list').replaceChildren(...names.people.map((person) => element('li', {},
        element('span', { className: 'role' }, `${person.role}: `),
        `${person.name}, ${person.race} ${person.class} lvl-${person.level}`)));
    $('people').hidden = false;
}

// The same people in the readable view's table.
export function showPeopleTable(names) {
    $('people-table').tBodies[0].replaceChildren(...names.people.map((person) => element('tr', {},
        element('th', { scope: 'row' }, person.role),
        element('td', {}, person.name),
        element('td', {}, person.race),
        element('td', {}, person.class),
        element('td', { className: 'number' }, String(person.level)))));
}
