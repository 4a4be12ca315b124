// SPDX-License-Identifier: GPL-3.0-or-later
// Levels as links: Share puts the level being played into the page's address
// (after '#', so no server ever sees it) and copies the link; a page opened
// from such a link plays that level, once the level tool's check finds
// nothing in it; Download gives the level as a .map, the bytes
// ledgeshot-level build writes. The link form is the level tool's own,
// compiled in: page_level_link and page_level_from_link.
var share_button = document.getElementById('share');
var link_box = document.getElementById('link_box');
var from_link = false;  // the level played came with the page's address

// Called once the kept files are in place: a link's level takes the played
// level's place for this visit. A link that holds no level that can be played
// is said so and taken out of the address; the level played stays the
// player's own or the default one.
function take_linked_level() {
  if (location.hash.length <= 1) return;
  var problems = linked_level_problems();
  if (problems.length) {
    history.replaceState(null, '', location.pathname + location.search);
    say('This link\'s level cannot be played:\n' + problems.slice(0, 4).join('\n') +
        (problems.length > 4 ? '\n... and ' + (problems.length - 4) + ' more' : '') +
        '\nPlay starts ' + (exists(kept_level) ? 'your own level' : 'the default level') +
        ' instead, or pick a level file below; ask for the link again to play its level.', true);
    return;
  }
  var own = exists(kept_level) && Module.ccall('page_level_link', 'string', ['string'], [kept_level]) === location.hash.slice(1);
  if (!own) copy_file('/tmp/linked.map', game_level);
  FS.unlink('/tmp/linked.map');
  // The address Share gave the player's own level is still theirs on a reload.
  if (own) return;
  from_link = true;
  document.getElementById('keep_linked').hidden = false;
}

// What is wrong with the address's level, a line each; none once it is in
// /tmp/linked.map. Its length is judged here, so no text longer than a link
// may be ever enters the game's module, and the link goes in on the heap.
function linked_level_problems() {
  var limit = Module.ccall('page_link_code_limit', 'number', [], []);
  var letters = location.hash.length - 1;
  if (letters > limit)
    return ['the link is too long: ' + letters + ' letters after its \'#\', more than the ' + limit +
            ' a level\'s link may hold'];
  var bytes = lengthBytesUTF8(location.href) + 1;
  var link = Module._malloc(bytes);
  if (!link) return ['the page has no room for the link'];
  stringToUTF8(location.href, link, bytes);
  var problems = Module.ccall('page_level_from_link', 'string', ['number', 'string'], [link, '/tmp/linked.map']);
  Module._free(link);
  return problems.split('\n').filter(Boolean);
}

// A link edited in the address bar is a new level to play.
window.addEventListener('hashchange', function() { location.reload(); });

share_button.addEventListener('click', function() {
  var code = Module.ccall('page_level_link', 'string', ['string'], [game_level]);
  if (!code) return say('The level could not be read for its link.', true);
  var limit = Module.ccall('page_link_code_limit', 'number', [], []);
  if (code.length > limit)
    return say('This level is too large for a link: ' + code.length + ' letters, and a link holds at most ' + limit +
               ' (what every browser takes).\nDownload it as a .map and send the file instead.', true);
  var link = location.origin + location.pathname + '#' + code;
  history.replaceState(null, '', link);
  link_box.value = link;
  link_box.hidden = false;
  link_box.select();
  var told = 'anyone who opens it plays this level (' + link.length + ' letters).';
  if (!navigator.clipboard) return say('The link is in the address bar and below: ' + told);
  navigator.clipboard.writeText(link).then(function() { say('The link is copied: ' + told); }, function() {
    say('The link is in the address bar and below (the browser did not let the page copy it): ' + told);
  });
});

// The level as it is played, under the name it came with.
function level_download() {
  var name = from_link ? 'linked-level.map' : exists(kept_level) ? FS.readFile(kept_level_name, {encoding: 'utf8'}) : 'map1.map';
  return {name: name, bytes: FS.readFile(game_level)};
}

document.getElementById('download_level').addEventListener('click', function() {
  var level = level_download();
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([level.bytes], {type: 'application/octet-stream'}));
  link.download = level.name;
  link.click();
  setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
});

document.getElementById('keep_linked').addEventListener('click', function(event) {
  copy_file(game_level, kept_level);
  FS.writeFile(kept_level_name, 'linked-level.map');
  event.target.hidden = true;
  keep_files();
  from_link = false;
  show_level();
  say('The level from the link is kept: it is played on your next visits too.');
});
