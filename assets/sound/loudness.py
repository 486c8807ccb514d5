"""Loudness as people hear it (ITU-R BS.1770 with the EBU R128 gating), through libebur128.

The same library measures the sounds in the asset tests, so what the build aims at is what the
tests hold it to. A sound shorter than one 400 ms gating block (a click, a pop) is measured as a
single block of its own length: gating would leave nothing, and padding it with silence would
rate every short sound by its length instead of by how loud it is."""
import ctypes
import ctypes.util

_MODE_I = (1 << 2) | (1 << 0)
_BLOCK_MS = 400
_lib = ctypes.CDLL(ctypes.util.find_library("ebur128") or "libebur128.so.1")
_lib.ebur128_init.restype = ctypes.c_void_p
_lib.ebur128_init.argtypes = [ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_lib.ebur128_add_frames_double.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_double), ctypes.c_size_t]
_lib.ebur128_loudness_global.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_double)]
_lib.ebur128_loudness_window.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_double)]
_lib.ebur128_set_max_window.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_lib.ebur128_destroy.argtypes = [ctypes.POINTER(ctypes.c_void_p)]

SILENT = 10 ** (-60 / 20)   # leading and trailing samples below this are not part of the sound


def trimmed(x):
    """The sounding part: decoders may add a little silence at either end."""
    first = next((i for i, v in enumerate(x) if abs(v) >= SILENT), 0)
    last = next((i for i in range(len(x) - 1, -1, -1) if abs(x[i]) >= SILENT), len(x) - 1)
    return x[first:last + 1]


def integrated(x, rate):
    """Integrated loudness in LUFS of a mono sound (floats, full scale 1)."""
    x = trimmed(x)
    if not x:
        return float("-inf")
    st = ctypes.c_void_p(_lib.ebur128_init(1, rate, _MODE_I))
    try:
        ms = len(x) * 1000 // rate
        if ms < _BLOCK_MS:
            _lib.ebur128_set_max_window(st, max(ms, 1))
        buf = (ctypes.c_double * len(x))(*x)
        _lib.ebur128_add_frames_double(st, buf, len(x))
        out = ctypes.c_double()
        if ms < _BLOCK_MS:
            _lib.ebur128_loudness_window(st, max(ms, 1), ctypes.byref(out))
        else:
            _lib.ebur128_loudness_global(st, ctypes.byref(out))
        return out.value
    finally:
        _lib.ebur128_destroy(ctypes.byref(st))
