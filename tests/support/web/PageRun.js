// A test program in a page: its arguments from the address (?arg=...), its
// output and its verdict handed to the runner that drives the browser
// (gondraviHost, tests/web/layer.mjs).
Module['arguments'] = new URLSearchParams(location.search).getAll('arg');
Module['print'] = function(text) { gondraviHost.out(text); };
Module['printErr'] = function(text) { gondraviHost.out(text); };
Module['onExit'] = function(code) { gondraviHost.exit(code); };
Module['onAbort'] = function(what) { gondraviHost.abort(String(what)); };
gondraviHost.out('');
