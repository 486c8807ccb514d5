"""Serves the built browser version on 127.0.0.1 at a free port and prints its address."""
import functools
import http.server
import sys

directory = sys.argv[1]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=directory)
handler.func.extensions_map = {**handler.func.extensions_map, ".wasm": "application/wasm",
                              ".webmanifest": "application/manifest+json"}
with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
    print(f"The game is at http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
