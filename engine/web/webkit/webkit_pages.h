#pragma once
// Web pages drawn by WebKitGTK: each page is a WebKitWebView alone in a GtkOffscreenWindow of
// the page's size, so it renders into memory and never shows a window of its own; its picture
// is copied out when the window reports damage. GTK's main context is iterated once per frame
// (a director frame service), without blocking, so the pages load and paint as the game runs.
//
// The pages are web pages only: no access from a page to files, to other origins' data through
// file URLs, to the clipboard, the camera or the microphone; pages keep nothing on disk; the
// page processes run in WebKit's sandbox. Main-frame answers with an HTTP error status count
// as failed loads (and WebKit's own error page is never shown).
namespace engine {

// Installs the pages for every web view made afterwards. GTK needs a display; when none can be
// had this logs one line, installs nothing and returns false, and web views stay empty.
bool installWebKitPages();

}  // namespace engine
