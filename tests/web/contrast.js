// The contrast of everything on the page a student must see, from computed
// styles (for test_contrast.py): each text against what lies behind it, each
// control's boundary against the window, each focus ring against what lies
// beside it (arguments[0] 'ring': the focused control's). Returns
// [kind, what, ratio] rows.
return ((mode) => {
  const rgb = (css) => {
    const m = css.match(/rgba?\(([\d.]+), ([\d.]+), ([\d.]+)(?:, ([\d.]+))?\)/);
    return m ? [+m[1], +m[2], +m[3], m[4] === undefined ? 1 : +m[4]] : null;
  };
  const lum = (c) => {
    const f = (v) => { v /= 255; return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; };
    return 0.2126 * f(c[0]) + 0.7152 * f(c[1]) + 0.0722 * f(c[2]);
  };
  const ratio = (a, b) => {
    const [x, y] = [lum(a), lum(b)].sort((p, q) => q - p);
    return (x + 0.05) / (y + 0.05);
  };
  const over = (top, under) => top.slice(0, 3).map((v, i) => v * top[3] + under[i] * (1 - top[3]));
  // What lies behind an element: its own and its ancestors' backgrounds; a
  // gradient's every stop (the worst counts).
  const behind = (el) => {
    const layers = [];
    for (let e = el; e && e.nodeType === 1; e = e.parentElement) {
      const s = getComputedStyle(e);
      const stops = (s.backgroundImage.match(/rgba?\([^)]*\)/g) || []).map(rgb);
      const color = rgb(s.backgroundColor);
      if (stops.length) return layers.concat([stops]);
      if (color && color[3] > 0) {
        layers.push([color]);
        if (color[3] === 1) return layers;
      }
    }
    return layers.concat([[[255, 255, 255, 1]]]);
  };
  const flatten = (layers) => {
    let out = layers[layers.length - 1].map((c) => c.slice(0, 3));
    for (let i = layers.length - 2; i >= 0; --i) out = out.map((u) => over(layers[i][0], u));
    return out;
  };
  const worst = (color, grounds) => Math.min(...grounds.map((g) => ratio(color, g)));
  const shown = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
  const name = (el) => (el.dataset && el.dataset.name) || el.className || el.tagName;
  const rows = [];
  if (mode === 'ring') {
    const focused = document.activeElement;
    const el = focused.closest('.w-option') || focused;
    const s = getComputedStyle(el);
    if (s.outlineStyle === 'none' || parseFloat(s.outlineWidth) < 2) return [['ring', name(el), 0]];
    // A ring inside the control lies on its face; outside, on what is around it.
    const ground = parseFloat(s.outlineOffset) < 0 ? behind(el) : behind(el.parentElement);
    return [['ring', name(el), worst(rgb(s.outlineColor), flatten(ground))]];
  }
  for (const el of document.querySelectorAll('body *')) {
    if (!shown(el) || el.closest('[inert],.w-said,canvas')) continue;
    const own = Array.from(el.childNodes).some((n) => n.nodeType === 3 && n.textContent.trim());
    const s = getComputedStyle(el);
    const disabled = el.matches(':disabled, .w-disabled, .w-disabled *');
    if ((own || el.matches('input[type=text], input:not([type]), select')) && !disabled) {
      rows.push(['text', name(el), worst(rgb(s.color), flatten(behind(el)))]);
    }
    if (el.matches('.w-button, .w-scroll, .w-text, .w-list, .w-arrow') && !disabled) {
      const outside = flatten(behind(el.parentElement));
      rows.push(['boundary', name(el), worst(rgb(s.borderTopColor), outside)]);
    }
  }
  return rows;
})(arguments[0]);
