// The game's entry point; start-up is grown by the shell's classes.
int main() { return 0; }
