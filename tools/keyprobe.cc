// keyprobe: prints each decoded key and mouse event.
int main() { return 0; }
