// pw: the launcher users type. It owns the block shared with the editor and
// restarts the editor after every child program.
int main() { return 0; }
