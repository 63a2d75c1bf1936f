// Where the keyboard's focus is (for key_lesson.json): a control by its
// designed name, an entry of the window list by its place ("task1"), or the
// class of what else holds it; and whether it is marked as the keyboard's.
return (() => {
  const el = document.activeElement;
  if (!el || el === document.body) return ['', false];
  const named = el.closest('[data-name]');
  const name = named ? named.dataset.name
    : el.classList.contains('w-task') ? 'task' + Array.from(el.parentNode.children).indexOf(el)
      : el.className;
  return [name, el.matches(':focus-visible')];
})();
