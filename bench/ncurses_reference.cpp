// The start-time reference: a minimal ncurses program that draws one screen
// (a full-width frame with a few lines of text) and waits for a key.
#include <ncurses.h>

int main() {
    initscr();
    raw();
    noecho();
    keypad(stdscr, TRUE);
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLUE);
    bkgd(COLOR_PAIR(1));
    box(stdscr, 0, 0);
    mvaddstr(5, 21, " VORTAN RADIO PROGRAMMING SOFTWARE");
    mvaddstr(11, 21, "        VERSION    1.00");
    mvaddstr(20, 30, "Press any key to start");
    refresh();
    getch();
    endwin();
    return 0;
}
