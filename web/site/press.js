// One press of Generate Town, made again by the engine from the state of
// the dice it started from and the request: the page keeps only those.
// Nothing from a link or a box is parsed as HTML.

// The engine's press for this state and request, given to `use` and freed
// after it, whatever `use` does.
export function withProfile(engine, state, request, use) {
    const press = new engine.Press(state, request);
    try {
        return use(press);
    } finally {
        press.delete();
    }
}

// The same for a link's profile: the n-th press of its run from its seed.
export function withLinkProfile(engine, { seed, n, request }, use) {
    return withProfile(engine, engine.stateAfter(seed, request, n - 1), request, use);
}

// Where a document's link to its profile opens the page again: here.
export const site = () => new URL('./', location.href).href;

// What the engine writes for the profile of a link in a format: a document
// as its town, named by the engine until a game master names it.
export function written(press, { seed, n }, kind, explain) {
    return press.write(kind, explain, press.town(seed, n), site());
}
