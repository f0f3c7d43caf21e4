// The host's glue, run in the application's own script world of every document: page scripts
// never see it. It reports ready states, mouse events, selection and command states to the
// host through the channel, runs the host's commands, and draws the eight handles of a control
// selection (an image) in an overlay outside the body.
(function () {
    'use strict';
    var host = null;
    var control = null;     // the element selected as a control
    var overlay = null;
    var handles = {};
    var HANDLE_NAMES = ['handleTopLeft', 'handleTop', 'handleTopRight', 'handleLeft',
                        'handleRight', 'handleBottomLeft', 'handleBottom', 'handleBottomRight'];
    var COMMANDS = {
        52: 'bold', 56: 'italic', 63: 'underline', 91: 'strikeThrough', 17: 'delete',
        31: 'selectAll', 59: 'justifyLeft', 57: 'justifyCenter', 60: 'justifyRight',
        2395: 'insertOrderedList', 2396: 'insertUnorderedList', 2186: 'indent',
        2187: 'outdent', 2124: 'createLink', 2125: 'unlink', 18: 'fontName', 19: 'fontSize',
        55: 'foreColor', 51: 'backColor', 2230: 'removeFormat', 2247: 'subscript',
        2248: 'superscript', 2234: 'formatBlock', 43: 'undo', 29: 'redo'
    };

    function post(kind, data) {
        if (host) host.post(kind, JSON.stringify(data));
    }

    function commandFlags(name) {
        var flags = 0;
        try {
            if (document.queryCommandSupported(name)) flags |= 1;
            if (document.queryCommandEnabled(name)) flags |= 2;
            if (document.queryCommandState(name)) flags |= 4;
        } catch (e) {}
        return flags;
    }

    function selectionType() {
        if (control) return 'Control';
        var s = document.getSelection();
        return !s || s.type === 'None' ? 'None' : 'Text';
    }

    function controlBox() {
        if (!control) return null;
        var r = control.getBoundingClientRect();
        return {left: control.offsetLeft, top: control.offsetTop, width: control.offsetWidth,
                height: control.offsetHeight, absLeft: Math.round(r.left + window.scrollX),
                absTop: Math.round(r.top + window.scrollY)};
    }

    function pushState() {
        var flags = {};
        for (var id in COMMANDS) flags[id] = commandFlags(COMMANDS[id]);
        post('state', {flags: flags, selection: selectionType(), control: controlBox()});
    }

    function placeHandles() {
        if (!control || !overlay) return;
        var r = control.getBoundingClientRect();
        var x0 = r.left + window.scrollX, y0 = r.top + window.scrollY;
        var xs = [x0, x0 + r.width / 2, x0 + r.width], ys = [y0, y0 + r.height / 2, y0 + r.height];
        var at = {handleTopLeft: [0, 0], handleTop: [1, 0], handleTopRight: [2, 0],
                  handleLeft: [0, 1], handleRight: [2, 1], handleBottomLeft: [0, 2],
                  handleBottom: [1, 2], handleBottomRight: [2, 2]};
        HANDLE_NAMES.forEach(function (name) {
            var h = handles[name];
            h.style.left = (xs[at[name][0]] - 3) + 'px';
            h.style.top = (ys[at[name][1]] - 3) + 'px';
        });
        overlay.style.display = 'block';
    }

    function makeOverlay() {
        overlay = document.createElement('div');
        overlay.setAttribute('contenteditable', 'false');
        overlay.style.cssText = 'position:absolute;left:0;top:0;width:0;height:0;display:none;' +
                                'z-index:2147483647';
        HANDLE_NAMES.forEach(function (name) {
            var h = document.createElement('div');
            h.style.cssText = 'position:absolute;width:7px;height:7px;box-sizing:border-box;' +
                              'background:#fff;border:1px solid #000;pointer-events:auto';
            h.dataset.handle = name;
            overlay.appendChild(h);
            handles[name] = h;
        });
        document.documentElement.appendChild(overlay);
    }

    function selectControl(element) {
        control = element;
        if (!overlay) makeOverlay();
        if (control) placeHandles(); else overlay.style.display = 'none';
    }

    var drag = null;        // a handle being dragged: its name and the press point

    function eventState(e, id) {
        var source = control && (drag || (e.target && e.target.dataset && e.target.dataset.handle))
                         ? control : e.target;
        var state = {id: id, clientX: e.clientX, clientY: e.clientY, x: e.x, y: e.y,
                     offsetX: e.offsetX, offsetY: e.offsetY, component: '', hasElement: false};
        if (e.target && e.target.dataset && e.target.dataset.handle)
            state.component = e.target.dataset.handle;
        else if (drag)
            state.component = drag.name;
        if (source && source.nodeType === 1 && source !== document.documentElement) {
            var r = source.getBoundingClientRect();
            state.hasElement = true;
            state.offsetX = Math.round(e.clientX - r.left);
            state.offsetY = Math.round(e.clientY - r.top);
            state.elementLeft = source.offsetLeft || 0;
            state.elementTop = source.offsetTop || 0;
            state.elementWidth = source.offsetWidth || Math.round(r.width);
            state.elementHeight = source.offsetHeight || Math.round(r.height);
        }
        return state;
    }

    function resizeControl(e) {
        var dx = e.clientX - drag.x, dy = e.clientY - drag.y, n = drag.name;
        var w = drag.width, h = drag.height;
        if (n.indexOf('Right') >= 0) w += dx;
        if (n.indexOf('Left') >= 0) w -= dx;
        if (n.indexOf('Bottom') >= 0) h += dy;
        if (n === 'handleTop' || n.indexOf('handleTop') === 0) h -= dy;
        control.setAttribute('width', Math.max(1, Math.round(w)));
        control.setAttribute('height', Math.max(1, Math.round(h)));
        placeHandles();
    }

    function listen() {
        document.addEventListener('mousedown', function (e) {
            var handle = e.target && e.target.dataset && e.target.dataset.handle;
            if (handle && control) {
                drag = {name: handle, x: e.clientX, y: e.clientY, width: control.offsetWidth,
                        height: control.offsetHeight};
                e.preventDefault();
            } else if (document.designMode === 'on' && e.target && e.target.tagName === 'IMG') {
                selectControl(e.target);
            } else {
                selectControl(null);
            }
            post('event', eventState(e, -605));
            pushState();
        }, true);
        document.addEventListener('mousemove', function (e) {
            if (!e.buttons) return;
            if (drag) resizeControl(e);
            post('event', eventState(e, -606));
        }, true);
        document.addEventListener('mouseup', function (e) {
            var dragged = drag;
            post('event', eventState(e, -607));
            drag = null;
            if (dragged) post('event', eventState(e, 0x80010015 | 0));
            pushState();
        }, true);
        document.addEventListener('selectionchange', pushState);
        document.addEventListener('input', function () { placeHandles(); pushState(); });
        window.addEventListener('scroll', function () { placeHandles(); post('event', {id: 1014}); });
        window.addEventListener('resize', function () { post('event', {id: 1016}); });
        document.addEventListener('readystatechange', function () {
            post('ready', {state: document.readyState});
        });
    }

    window.tessaryGlue = {
        exec: function (id, value) {
            var name = COMMANDS[id];
            if (!name) return false;
            var done = document.execCommand(name, false, value === undefined ? null : value);
            pushState();
            return done;
        },
        designMode: function (on) {
            document.designMode = on ? 'on' : 'off';
            if (!on) selectControl(null);
            pushState();
            return document.designMode;
        },
        metrics: function (documentElement) {
            var e = documentElement ? document.documentElement : document.body;
            if (!e) return null;
            return [e.scrollWidth, e.scrollHeight, e.clientWidth, e.clientHeight];
        },
        largestScroll: function () {
            var b = document.body;
            if (!b) return [0, 0];
            var x = b.scrollLeft, y = b.scrollTop;
            b.scrollLeft = 999999; b.scrollTop = 999999;
            var far = [b.scrollLeft, b.scrollTop];
            b.scrollLeft = x; b.scrollTop = y;
            return far;
        },
        body: function () { return document.body ? document.body.innerHTML : null; }
    };

    listen();
    new QWebChannel(qt.webChannelTransport, function (channel) {
        host = channel.objects.tessaryHost;
        post('ready', {state: document.readyState});
        pushState();
    });
})();
