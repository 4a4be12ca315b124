// SPDX-License-Identifier: GPL-3.0-or-later
// The level editor on the page: ledgeshot-edit itself, built into the game's
// module (page_edit), drawn in the game's canvas. It edits the level being
// played: the player's kept level in place, or else (the default level, a
// link's) a copy of it that its first save makes the player's kept level.
// Saves are kept in the browser and played from then on; its Try it plays the
// game in the same module and comes back to the editor as it was.
var edit_button = document.getElementById('edit_level');
var editing = false;
var made_here = 'level-made-here.map';  // the name a level made on the page is downloaded as

// The editor's title: the file, marked while there are unsaved changes
// (page_editor.cpp tells it through Module.editorTitle).
function editor_title(title) {
  if (!editing) return;
  var unsaved = title.charAt(0) === '*';
  var saved = !unsaved && exists(kept_level);
  say('Editing your level' + (saved ? ', saved' : ' (not saved yet: ' + (touch_bar_shown() ? 'Save' : 'Ctrl+S') + ' saves it)') +
      (touch_bar_shown() ? '. Try it plays the level, Close closes the editor.' :
       '. F1 shows the editor\'s keys, P tries the level, Escape closes the editor.'));
  if (saved) level_saved();
}

// A saved level is the one played, shared and downloaded, now and on the next visits.
function level_saved() {
  copy_file(kept_level, game_level);
  if (!exists(kept_level_name)) FS.writeFile(kept_level_name, made_here);
  from_link = false;
  document.getElementById('keep_linked').hidden = true;
  keep_files();
}

function touch_bar_shown() {
  return !document.getElementById('touch').hidden;
}

function start_editor() {
  if (editing || running || play.disabled) return;
  if (!Module._page_edit) {
    sessionStorage.setItem(edit_flag, '1');
    return location.reload();
  }
  if (asking) stop_asking();
  if (pad_asking) stop_asking_pad();
  var own = exists(kept_level) && !from_link;
  if (!own && exists(kept_level)) {
    // A link's level is edited: the player's own kept level steps aside, not lost.
    copy_file(kept_level, kept_level + '.bak');
    FS.unlink(kept_level);
  }
  if (!own && exists(kept_level_name)) FS.unlink(kept_level_name);
  editing = true;
  overlay.hidden = true;
  ['level', 'default_level', 'change_keys', 'change_pad', 'default_keys', 'share', 'download_level', 'edit_level', 'effects_volume',
   'music_volume'].forEach(function(id) {
    document.getElementById(id).disabled = true;
  });
  canvas.focus();
  touch_controls.editing(true);
  make_sounds();  // Try it plays with them
  Promise.resolve(Module.ccall('page_edit', 'string', ['string', 'string'], [game_level, kept_level], {async: true}))
    .then(editor_closed, function(error) { editor_closed('the editor stopped (' + error + ')'); });
}

function editor_closed(problem) {
  editing = false;
  touch_controls.editing(false);
  release_input();
  if (exists(kept_level)) level_saved();
  ['level', 'change_keys', 'change_pad', 'share', 'download_level', 'edit_level', 'default_keys', 'effects_volume',
   'music_volume'].forEach(function(id) {
    document.getElementById(id).disabled = false;
  });
  show_level();
  overlay.hidden = false;
  if (problem) say('The editor could not start: ' + problem, true);
  else say(exists(kept_level) ? 'The editor is closed; your level is played.' : 'The editor is closed; nothing was saved.');
  play.focus();
}

edit_button.addEventListener('click', start_editor);
