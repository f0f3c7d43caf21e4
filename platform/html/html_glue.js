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
        2248: 'superscript', 2234: 'formatBlock', 43: 'undo', 29: 'redo',
        2150: 'insertHorizontalRule', 2184: 'insertOrderedList', 2185: 'insertUnorderedList',
        2168: 'insertImage', 50: 'justifyFull'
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


    // Document operations beyond the commands, called by name through tessaryGlue.call.
    var BLOCK_TAGS = ['DIV', 'P', 'SPAN'];
    var EXTENDED_BLOCK_TAGS = ['ADDRESS', 'BLOCKQUOTE', 'DIR', 'DL', 'H1', 'H2', 'H3', 'H4', 'H5',
                               'H6', 'LISTING', 'OL', 'PLAINTEXT', 'PRE', 'TD', 'TEXTAREA', 'TH',
                               'UL', 'MARQUEE'];
    var BLOCK_FORMATS = ['p', 'h1', 'h2', 'h3', 'h4', 'h5', 'h6', 'pre', 'address', 'div',
                         'blockquote'];

    function isBlockTag(tag, extended) {
        tag = String(tag).toUpperCase();
        return BLOCK_TAGS.indexOf(tag) >= 0 || (extended && EXTENDED_BLOCK_TAGS.indexOf(tag) >= 0);
    }
    function textRange() {
        if (control) return null;
        var s = document.getSelection();
        return s && s.rangeCount ? s.getRangeAt(0) : null;
    }
    function elementOf(node) {
        return node && node.nodeType !== 1 ? node.parentElement : node;
    }
    function coversElement(range, element) {
        var whole = document.createRange();
        whole.selectNodeContents(element);
        return range.compareBoundaryPoints(Range.START_TO_START, whole) <= 0 &&
               range.compareBoundaryPoints(Range.END_TO_END, whole) >= 0;
    }
    function findBlock() {
        if (control) return control;
        var range = textRange();
        if (!range) return null;
        for (var e = elementOf(range.commonAncestorContainer); e; e = e.parentElement) {
            if (e === document.body || e === document.documentElement) return null;
            if (isBlockTag(e.tagName, true) && (range.collapsed || coversElement(range, e)))
                return e;
        }
        return null;
    }
    function findAnchor() {
        var range = textRange();
        var start = control || (range && elementOf(range.startContainer));
        for (var e = start; e && e !== document.documentElement; e = e.parentElement)
            if (e.tagName === 'A') return {anchor: e, hasStart: true};
        return {anchor: null, hasStart: !!start};
    }
    function wrapInSpan(range) {
        var span = document.createElement('span');
        span.appendChild(range.extractContents());
        range.insertNode(span);
        return span;
    }
    function classTarget() {
        if (control) return control;
        var range = textRange();
        if (!range) return null;
        for (var e = elementOf(range.commonAncestorContainer); e; e = e.parentElement) {
            if (e === document.body) {
                if (range.collapsed) range.selectNodeContents(document.body);
                break;
            }
            if (isBlockTag(e.tagName, true) && (range.collapsed || coversElement(range, e)))
                return e;
        }
        return wrapInSpan(range);
    }
    function tableAt() {
        if (control && control.tagName === 'TABLE')
            return {table: control, row: control.rows[control.rows.length - 1], cell: null,
                    rowIndex: -1, cellIndex: -1};
        var range = textRange();
        if (!range) return null;
        for (var e = elementOf(range.startContainer); e; e = e.parentElement) {
            if (e.tagName === 'TD' || e.tagName === 'TH') {
                var row = e.parentElement, table = e.closest('table');
                if (!row || !table) return null;
                return {table: table, row: row, cell: e, rowIndex: row.rowIndex,
                        cellIndex: e.cellIndex};
            }
        }
        return null;
    }
    function copyCell(cell, template) {
        // Empty values are left out, as the engine's own table edits do.
        if (template.bgColor) cell.bgColor = template.bgColor;
        if (template.align) cell.align = template.align;
        if (template.vAlign) cell.vAlign = template.vAlign;
        if (template.className) cell.className = template.className;
        cell.innerHTML = template.innerHTML;
    }
    function byteNumber(text) {
        var n = parseInt(text, 10);
        return isNaN(n) || n < 0 || n > 254 ? null : n;
    }
    var TABLE_EDITS = {
        'border': function (t, arg) {
            var n = byteNumber(arg);
            if (n === null) return 0;
            t.table.border = String(n);
            return 1;
        },
        'cellPadding': function (t, arg) {
            var n = byteNumber(arg);
            if (n === null) return 0;
            t.table.cellPadding = String(n);
            return 1;
        },
        'borderColor': function (t, arg) { t.table.setAttribute('bordercolor', arg); return 1; },
        'align': function (t, arg) { (t.cell || t.table).align = arg; return 1; },
        'valign': function (t, arg) {
            if (!t.cell) return 0;
            t.cell.vAlign = arg;
            return 1;
        },
        'bgc': function (t, arg) { (t.cell || t.table).bgColor = arg; return 1; },
        'insertRow': function (t) {
            var row = t.table.insertRow(t.rowIndex);
            Array.prototype.forEach.call(t.row.cells, function (template) {
                var cell = document.createElement(template.tagName.toLowerCase() || 'td');
                row.appendChild(cell);
                copyCell(cell, template);
            });
            return 1;
        },
        'insertCol': function (t) {
            var c = t.cellIndex >= 0 ? t.cellIndex : t.row.cells.length - 1;
            Array.prototype.forEach.call(t.table.rows, function (row) {
                var template = row.cells[c];
                var cell = document.createElement(template ? template.tagName.toLowerCase() : 'td');
                if (t.cellIndex >= 0 && template) row.insertBefore(cell, template);
                else row.appendChild(cell);
                if (template) copyCell(cell, template);
            });
            return 1;
        },
        'deleteRow': function (t) {
            if (t.table.rows.length < 2) return 1;
            t.table.deleteRow(t.rowIndex);
            return 1;
        },
        'deleteCol': function (t) {
            if (t.row.cells.length < 2) return 1;
            Array.prototype.forEach.call(t.table.rows, function (row) {
                if (row.cells.length) row.deleteCell(t.cellIndex);
            });
            return 1;
        }
    };
    var OPS = {
        style: function (css, bodyStyle) {
            var head = document.head || document.documentElement;
            var sheet = head.querySelector('style');
            if (!sheet) {
                sheet = document.createElement('style');
                head.appendChild(sheet);
            }
            sheet.textContent = css;
            if (document.body) document.body.setAttribute('style', bodyStyle);
            return true;
        },
        rule: function (selector, declarations) {
            var sheet = document.styleSheets[0];
            if (!sheet) return false;
            for (var i = sheet.cssRules.length - 1; i >= 0; --i)
                if (sheet.cssRules[i].selectorText === selector) sheet.deleteRule(i);
            if (declarations) sheet.insertRule(selector + '{' + declarations + '}',
                                               sheet.cssRules.length);
            return true;
        },
        bodyText: function () { return document.body ? document.body.innerText : null; },
        attr: function (onAnchor, name, value) {
            var target = onAnchor ? findAnchor().anchor : findBlock();
            if (!target) return -5;
            try {
                if (value === null) target.removeAttribute(name);
                else target.setAttribute(name, value);
            } catch (e) { return 0; }
            return 1;
        },
        cssClass: function (name) {
            var target = classTarget();
            if (!target) return -5;
            if (name) target.className = name; else target.removeAttribute('class');
            return 1;
        },
        cssClear: function (keepBody) {
            if (!document.body) return 1;
            Array.prototype.slice.call(document.body.querySelectorAll('*')).forEach(function (e) {
                if (e.tagName === 'SPAN') {
                    while (e.firstChild) e.parentNode.insertBefore(e.firstChild, e);
                    e.parentNode.removeChild(e);
                } else {
                    e.removeAttribute('class');
                }
            });
            if (!keepBody) document.body.removeAttribute('class');
            return 1;
        },
        insertCode: function (html) {
            var range = textRange();
            if (!range) {
                selectControl(null);
                range = document.createRange();
                range.selectNodeContents(document.body);
            }
            range.collapse(false);
            var fragment = range.createContextualFragment(html);
            var first = fragment.firstChild, last = fragment.lastChild;
            range.insertNode(fragment);
            if (first) {
                range.setStartBefore(first);
                range.setEndAfter(last);
                var s = document.getSelection();
                s.removeAllRanges();
                s.addRange(range);
                if (first.scrollIntoView) first.scrollIntoView(true);
            }
            return 1;
        },
        paragraph: function () {
            var range = textRange();
            if (!range) return 0;
            range.collapse(false);
            var s = document.getSelection();
            s.removeAllRanges();
            s.addRange(range);
            return document.execCommand('insertParagraph', false, null) ? 1 : 0;
        },
        table: function (subverb, argument) {
            var t = tableAt();
            if (!t || !t.row) return -5;
            var edit = TABLE_EDITS[subverb];
            return edit ? edit(t, argument) : 1;
        },
        hyperlink: function () {
            var found = findAnchor();
            return [found.hasStart, found.anchor ? found.anchor.getAttribute('href') : null];
        },
        attrValue: function (onAnchor, name) {
            var target = onAnchor ? findAnchor().anchor : findBlock();
            if (!target || !name) return 'none';
            if (!onAnchor && name === 'alt' &&
                ['IMG', 'OBJECT', 'INPUT', 'AREA', 'APPLET'].indexOf(target.tagName) < 0)
                return 'none';
            if (name === 'tagName') return target.tagName;
            var value = target.getAttribute(name);
            return value === null ? 'null' : value;
        },
        imageSource: function () {
            return control && control.tagName === 'IMG' ? control.getAttribute('src') : null;
        },
        blockClass: function () {
            var block = findBlock();
            return block ? block.className : '';
        },
        blockFormats: function () { return BLOCK_FORMATS; },
        blockFormat: function () { return document.queryCommandValue('formatBlock'); }
    };

    function caretToEnd() {
        var last = document.body;
        if (!last) return;
        while (last.lastChild) last = last.lastChild;
        window.getSelection().collapse(last, last.nodeType === Node.TEXT_NODE ? last.length : 0);
    }

    // Editing that begins without a caret in the text types at the text's end. Without the
    // focus, the caret goes there once the focus comes, which puts its own at the start.
    function caretToEndUnlessPlaced() {
        if (!document.hasFocus()) {
            window.addEventListener('focus', caretToEnd, {once: true});
            return;
        }
        var body = document.body, sel = window.getSelection();
        if (body && !(sel.rangeCount && body.contains(sel.getRangeAt(0).startContainer)))
            caretToEnd();
    }

    window.tessaryGlue = {
        call: function (name, args) {
            var op = OPS[name];
            var answer = op ? op.apply(null, args || []) : null;
            pushState();
            return answer === undefined ? null : answer;
        },
        exec: function (id, value) {
            var name = COMMANDS[id];
            if (!name) return false;
            var done = document.execCommand(name, false, value === undefined ? null : value);
            pushState();
            return done;
        },
        designMode: function (on) {
            document.designMode = on ? 'on' : 'off';
            if (on) caretToEndUnlessPlaced();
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
