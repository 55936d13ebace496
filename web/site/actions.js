// What is done with the profile shown: copied or downloaded in each format
// of the engine's table (Copy only where the table says copying one is
// worth it), and its link copied. Each is one menu, folded on a phone so
// that the profile's first lines come right after it.
import { $, element } from './dom.js';
import { written, withProfile } from './press.js';

export class Actions {
    // `current()` gives the entry of the profile shown.
    constructor(engine, current) {
        this.engine = engine;
        this.current = current;
        this.formats = new Map(engine.formatTable().map((format) => [format.name, format]));
        for (const [action, verb] of [['copy', 'Copy'], ['download', 'Download']]) {
            const group = $(`${action}-group`);
            const offered = [...this.formats.values()].filter((format) => action === 'download' || format.copied);
            group.append(...offered.map(({ name, title }) => {
                const button = element('button', { type: 'button' }, title);
                button.dataset[action] = name;
                button.setAttribute('aria-label', `${verb} ${title}`);
                return button;
            }));
            // The link's own button last.
            group.append(...group.querySelectorAll('[data-copy="link"]'));
        }
        // On a phone the menus start folded: the profile comes first.
        const narrow = matchMedia($('actions').dataset.narrow);
        const fold = () => document.querySelectorAll('#actions details').forEach((menu) => {
            menu.open = !narrow.matches;
        });
        fold();
        narrow.addEventListener('change', fold);
        $('actions').addEventListener('click', (event) => this.clicked(event));
    }

    output(kind) {
        const entry = this.current();
        return withProfile(this.engine, entry.state, entry.request,
            (press) => written(press, entry, kind, $('explain').checked));
    }

    async clicked(event) {
        const button = event.target.closest('button[data-copy], button[data-download]');
        if (!button) {
            return;
        }
        const actionStatus = $('action-status');
        if (button.dataset.download) {
            this.download(button.dataset.download);
            return;
        }
        const kind = button.dataset.copy;
        const what = kind === 'link' ? 'the link' : `the profile as ${this.formats.get(kind).title}`;
        try {
            await copy(kind === 'link' ? $('link').href : this.output(kind));
            actionStatus.textContent = `Copied ${what}.`;
        } catch {
            actionStatus.textContent =
                `The browser did not allow copying ${what}; select it and copy it by hand.`;
        }
    }

    download(kind) {
        const entry = this.current();
        const { mediaType, extension } = this.formats.get(kind);
        const url = URL.createObjectURL(new Blob([this.output(kind)], { type: `${mediaType};charset=utf-8` }));
        const anchor = element('a', { href: url, download: this.engine.fileName(entry, extension) });
        anchor.click();
        setTimeout(() => URL.revokeObjectURL(url), 60000);
        $('action-status').textContent = `Saved ${anchor.download}.`;
    }
}

export async function copy(text) {
    try {
        await navigator.clipboard.writeText(text);
    } catch {
        // No clipboard API (a page served over plain http): the old way.
        const scratch = element('textarea', { readOnly: true, className: 'offscreen' }, text);
        document.body.append(scratch);
        scratch.select();
        const copied = document.execCommand('copy');
        scratch.remove();
        if (!copied) {
            throw new Error('copy refused');
        }
    }
}
