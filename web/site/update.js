// Offline use and updates. The service worker is registered once the page
// has loaded, so that its caching does not compete with the first profile.
// A new version of the site, once its worker has taken over, is said in one
// line with a Reload button: the page never reloads by itself, and a
// reload asked for while a box holds text that was not saved says so first.
import { $, plural } from './dom.js';

// The build of this page's code, which the build wrote into it; the
// worker's cache is named after the build it holds.
const build = () => document.querySelector('meta[name="quillmere-build"]')?.content ?? '';

// `unsaved()` counts the boxes whose text is not saved.
export function startUpdates(unsaved) {
    if (!('serviceWorker' in navigator)) {
        return;
    }
    const register = () => navigator.serviceWorker.register('sw.js').then((registration) => {
        // A tab left open for days looks for a new version when it is shown.
        document.addEventListener('visibilitychange', () => {
            if (document.visibilityState === 'visible') {
                registration.update().catch(() => {});
            }
        });
    }).catch(() => {
        // The page works without it, only not offline.
    });
    navigator.serviceWorker.addEventListener('controllerchange', () => checkVersion(unsaved));
    if (document.readyState === 'complete') {
        register();
    } else {
        addEventListener('load', register, { once: true });
    }
}

// The cache the worker now in charge holds, as it says.
function workerCache() {
    const { controller } = navigator.serviceWorker;
    if (!controller) {
        return Promise.resolve('');
    }
    return new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = ({ data }) => resolve(String(data));
        controller.postMessage('cache', [channel.port2]);
    });
}

// A worker took over: a new version is ready unless it holds this very
// build (the page came from the network already new).
async function checkVersion(unsaved) {
    const mine = build();
    const cache = await workerCache();
    if (mine === '' || cache === '' || cache.startsWith(`quillmere-${mine}-`)) {
        return;
    }
    const notice = $('update-notice');
    const says = notice.querySelector('span');
    says.textContent = 'A new version of Quillmere is ready.';
    notice.hidden = false;
    notice.querySelector('button').onclick = () => {
        const count = unsaved();
        if (count > 0 && !notice.dataset.warned) {
            notice.dataset.warned = 'true';
            says.textContent = `${plural(count, 'box holds', 'boxes hold')} text that is not saved, which `
                + 'a reload would lose; copy it first, or press Reload again.';
            return;
        }
        location.reload();
    };
}
