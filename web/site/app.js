// Quillmere in the browser. The engine, compiled to WebAssembly, rolls every
// die and writes every text; this module builds the page's parts and wires
// them: the choices form, the profiles of the visit and the one shown, what
// is done with it, links and history, kept towns, and updates. Nothing from
// a link or a box is ever parsed as HTML.
import createQuillmere from './quillmere.js';
import { Actions } from './actions.js';
import { ChoicesForm } from './choicesform.js';
import { $ } from './dom.js';
import { startKept } from './kept.js';
import { Links } from './links.js';
import { Profiles } from './profiles.js';
import { ProfileView } from './profileview.js';
import { startUpdates } from './update.js';

let engine;
try {
    engine = await createQuillmere();
} catch (error) {
    $('status').textContent = 'Quillmere could not start: this browser does not run WebAssembly.';
    throw error;
}

const choices = engine.choiceTable();
const links = new Links(engine, choices);
const form = new ChoicesForm(engine, choices);
const view = new ProfileView(engine);
const profiles = new Profiles({ engine, links, form, view });
new Actions(engine, () => profiles.current);

// A link opened to its profile (on a narrow screen fold.js has folded the
// choices): the profile is brought into view and its heading focused, which
// tells a screen reader where the page now stands.
function showLinkedProfile() {
    const heading = $('result-title');
    heading.focus({ preventScroll: true });
    // Scrolled only when the profile would start low on the screen, and then
    // to the folded choices if the profile still starts well in sight below
    // them, so that their summary shows too.
    const top = $('profile').getBoundingClientRect().top;
    if (top > 0.6 * innerHeight) {
        const below = top - form.form.getBoundingClientRect().top < 0.75 * innerHeight;
        (below ? form.form : heading).scrollIntoView({ block: 'start' });
    }
}

// Back or Forward, or a kept town opened.
function showLink(href) {
    if (profiles.showLink(href)) {
        showLinkedProfile();
    }
}
addEventListener('popstate', () => {
    // A step to the profile already shown (only the fragment differed) is none.
    if ($('link').hidden || new URL($('link').href).search !== location.search) {
        showLink(location.href);
    }
});

form.form.addEventListener('submit', (event) => {
    event.preventDefault();
    const population = form.readPopulation();
    if (population === null) {
        form.population.focus();
        return;
    }
    form.setNotice('');
    if (!profiles.press(form.request(population))) {
        form.population.focus();
        return;
    }
    // On a phone the profile is below the choices: bring it into view.
    requestAnimationFrame(() => {
        const profile = $('profile');
        if (profile.getBoundingClientRect().top > innerHeight) {
            profile.scrollIntoView({ block: 'start' });
        }
    });
});

const kept = startKept({ engine, links, view, showLink });

profiles.restore();
const linked = profiles.open(location.href);
$('generate').disabled = false;
if (linked) {
    showLinkedProfile();
} else if (document.activeElement === document.body) {
    // As in the window: Enter at once makes a profile.
    $('generate').focus({ preventScroll: true });
}
// The kept towns once the first profile is painted: a frame, then a task.
requestAnimationFrame(() => setTimeout(kept.opened));
startUpdates(kept.unsaved);
