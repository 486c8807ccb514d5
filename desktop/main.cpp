// The game binary: the shell comes with the desktop layer.
int main() { return 0; }
