// The launcher's page shim: drags never start, text is not selected, and a page under the
// trusted folder gets the launcher's interface as window.external, each call answered at once.
(function () {
    'use strict';
    const trustedFolder = TRUSTED_FOLDER[0];
    document.addEventListener('dragstart', function (e) { e.preventDefault(); }, true);
    document.addEventListener('selectstart', function (e) {
        const t = e.target instanceof Element ? e.target : null;
        if (!t || !t.closest('input, textarea, [contenteditable]')) e.preventDefault();
    }, true);
    let path = '';
    try { path = decodeURIComponent(location.pathname); } catch (e) { path = ''; }
    const trusted = location.protocol === 'file:' && trustedFolder.length > 0 &&
        path.startsWith(trustedFolder.endsWith('/') ? trustedFolder : trustedFolder + '/');
    let external;
    if (trusted) {
        const marker = '\u0001frontdoor\u0001';
        const call = function (id, args) {
            const reply = window.prompt(marker + JSON.stringify([id].concat(args)));
            if (reply === null || reply === '') return undefined;
            const value = JSON.parse(reply);
            return Array.isArray(value) ? value[0] : value;
        };
        const table = { Execute: 100, SetLangID: 101, GetLangID: 102, Show: 103, Quit: 104 };
        external = {};
        for (const name of Object.keys(table))
            external[name] = function () { return call(table[name], Array.from(arguments)); };
        Object.freeze(external);
    }
    // Pages elsewhere see no interface at all.
    Object.defineProperty(window, 'external', { value: external, writable: false, configurable: false });
})();
