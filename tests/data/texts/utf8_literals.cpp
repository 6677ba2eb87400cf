// A German message typed in UTF-8: the screen would show it garbled.
const char* kNotice = " Elementsätze abgewiesen";
// Spelled with escapes, the same fault.
const char* kEscaped = "Elements\xC3\xA4tze";
// Code page 437 as it should be, and a comment with ä in it.
const char* kRight = "Elements\x84tze";
