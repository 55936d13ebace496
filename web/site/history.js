// The address bar follows the profile shown, so that a reload shows it
// again, and each profile of the visit is a step of the browser's history,
// so that Back and Forward go through them. The visit's first profile
// stands in for the page it opened on: Back from it leaves. Browsers stop
// listening to a page that changes its address many times a second (Enter
// held down), so only the last change of a burst goes. The first is one
// change: it goes as soon as the opening's script has read the address it
// opened with (a shared town's fragment), and a press soon after the page
// opened is a step of its own, not merged into the opening.
export class AddressBar {
    constructor() {
        this.pending = null;
        this.shown = false;
    }

    show(link) {
        if (!this.shown) {
            this.shown = true;
            setTimeout(() => {
                if (link !== location.href) {
                    history.replaceState(null, '', link);
                }
            });
            return;
        }
        if (this.pending === null) {
            setTimeout(() => {
                if (this.pending !== location.href) {
                    history.pushState(null, '', this.pending);
                }
                this.pending = null;
            }, 100);
        }
        this.pending = link;
    }
}
