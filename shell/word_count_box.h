// Word count: the words of the text, of the headings and of the captions
// and the number of formulas, for the current file and the whole project.
#pragma once

int WordCountCommand(int id);
