// One part of the page's DOM side (the parts are joined in order into one
// script by the build, web/CMakeLists.txt, and share one closure): the
// drawing, files, full screen, and the closure's end with what it offers.
  // ---- drawing: the canvas replays the scene's primitives ----
  const hex = (c) => '#' + (0x1000000 + c).toString(16).slice(1);
  // A lesson's picture, painted by the program on a canvas of its own; downloaded.
  function picture(name, ptr, width, height) {
    const canvas = make('canvas');
    canvas.width = width;
    canvas.height = height;
    replay(-1, ptr, canvas.getContext('2d'));
    canvas.toBlob((blob) => blob && blob.arrayBuffer().then((b) => download(name, 'image/png', b)),
                  'image/png');
  }
  // The buffer (web_painter.h): its length, then each primitive's code and
  // its arguments.
  function replay(id, ptr, into) {
    if (!into && !forms[id].painted) {
      forms[id].painted = true;
      performance.mark('waves-painted-' + id);
    }
    const h = HEAPF32;
    const ctx = into || forms[id].ctx;
    const shift = into ? 0 : forms[id].shift;
    const end = (ptr >> 2) + 1 + h[ptr >> 2];
    let i = (ptr >> 2) + 1;
    let scale = 1;
    let fill = -1;
    // Lines of one look in a row (the dotted guides) go into one path,
    // stroked once: a stroke costs much more than a segment of a path, above
    // all where the canvas is drawn without a GPU. Dashes start afresh on
    // every segment, as they would alone.
    let path = null;
    const stroke = () => {
      if (path) ctx.stroke();
      path = null;
    };
    // Each primitive by its code, with its arguments in the order
    // web_painter.h writes them; a polyline's points and a text's bytes
    // follow them.
    const draw = {
      [op.scale]: (s) => {
        scale = s;
        ctx.setTransform(scale, 0, 0, scale, 0, -shift);
      },
      [op.clip]: (x, y, width, height) => {
        ctx.restore();
        ctx.save();
        fill = -1;
        if (width > 0) {
          ctx.setTransform(1, 0, 0, 1, 0, -shift);
          ctx.beginPath();
          ctx.rect(x, y, width, height);
          ctx.clip();
        }
        ctx.setTransform(scale, 0, 0, scale, 0, -shift);
      },
      [op.fill]: (x, y, width, height, color) => {
        if (color !== fill) ctx.fillStyle = hex(fill = color);
        ctx.fillRect(x, y, width, height);
      },
      [op.line]: (x1, y1, x2, y2, width, color, on, off) => {
        const look = `${width},${color},${on},${off}`;
        if (look !== path) {
          stroke();
          path = look;
          ctx.strokeStyle = hex(color);
          ctx.lineWidth = width;
          ctx.lineCap = 'butt';
          ctx.setLineDash(on > 0 ? [on, off] : []);
          ctx.beginPath();
        }
        ctx.moveTo(x1, y1);
        ctx.lineTo(x2, y2);
      },
      [op.polyline]: (n, width, color, smooth) => {
        ctx.strokeStyle = hex(color);
        ctx.lineWidth = width;
        ctx.setLineDash([]);
        // A stroke that is not smoothed covers whole pixels: centred in them.
        const shift = smooth ? 0 : 0.5;
        ctx.beginPath();
        for (let k = 0; k < n; ++k, i += 2) ctx[k ? 'lineTo' : 'moveTo'](h[i] + shift, h[i + 1] + shift);
        ctx.stroke();
      },
      [op.text]: (x, y, size, color, align, n) => {
        ctx.font = font(size, false);
        ctx.textBaseline = 'middle';
        ctx.textAlign = ['left', 'center', 'right'][align];
        ctx.fillStyle = hex(color);
        fill = -1;
        ctx.fillText(new TextDecoder().decode(Uint8Array.from(h.subarray(i, i + n))), x, y);
        i += n;
      },
    };
    ctx.save();
    while (i < end && draw[h[i]]) {
      const code = h[i];
      const at = i + 1;
      i = at + argc[code];
      if (code !== op.line) stroke();
      draw[code](h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4], h[at + 5], h[at + 6], h[at + 7]);
    }
    stroke();
    ctx.restore();
  }



  // A style class of a control, or with index -1 of the window.
  function setClass(id, index, name, on) {
    (index < 0 ? forms[id].root : control(id, index).el).classList.toggle(name, !!on);
  }
  function setFontSize(id, index, size) {
    control(id, index).el.style.setProperty('font-size', size ? size + 'px' : '', size ? 'important' : '');
  }
  // The page's own address with the lesson, to the clipboard; where that is
  // refused (some browsers from file://), in a box, selected, to copy by hand.
  function copyLink(lesson) {
    const link = location.href.split('#')[0] + (lesson ? '#' + lesson : '');
    const byHand = () => {
      const from = document.activeElement;
      const box = make('input', 'w-copy', document.body);
      box.readOnly = true;
      box.value = link;
      box.setAttribute('aria-label', pageTexts.copy);
      box.addEventListener('blur', () => box.remove());
      box.returnTo = from;
      box.focus();
      box.select();
    };
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(link).catch(byHand);
    else byHand();
    return link;
  }
  // Leaves the box of a link to copy, if it has the focus, for the control
  // that made it.
  function leaveCopyBox() {
    const box = document.activeElement;
    if (!box || box.className !== 'w-copy') return false;
    const to = box.returnTo;
    box.blur();
    if (to && to.isConnected) to.focus({ focusVisible: true });
    return true;
  }
  function download(name, type, bytes) {
    const a = make('a', '', document.body);
    a.href = URL.createObjectURL(new Blob([bytes], { type }));
    a.download = name;
    a.click();
    setTimeout(() => { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
  }
  function toggleFullScreen() {
    const d = document;
    if (d.fullscreenElement) d.exitFullscreen();
    else if (d.documentElement.requestFullscreen) d.documentElement.requestFullscreen().catch(() => {});
  }

  return {
    picture, download, copyLink, leaveCopyBox, markFocus, announce, speak, stopSpeaking, voiceList, voicesPending, watchVoices, spoken, playSound, stopSound, soundWanted, sound, setOption, setClass, setFontSize, scrollBarWidth, toggleFullScreen, init, coarsePointer, ended, createForm, destroyForm, setCaption, showWindows,
    fitWindow, sizeCanvas, pinDrawing, addControl, setFont, textWidth, placeScrollBar, 
    setAttribute, setReach, setAccessibleName, setTabOrder, focusControl, chooseOption, repeatWhileHeld, setText, optionValue, boxText, setEnabled, setVisible,
    listValue, setListValue, setLanguage, preferredLanguages,
    moveControl, focusedControl, keepFocus, returnFocus, hasFocus, replay,
  };
})();
