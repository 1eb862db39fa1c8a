# Turns the headers' plain comments into Doxygen comments as Doxygen reads
# them (the sources stay as they are): the comment block a header starts
# with describes the file, a comment on its own line documents what follows
# it, and a comment after a declaration on the same line documents that
# declaration.
1{
  /^\/\//i\
/// \\file
}
s|^\([[:space:]]*\)//\([[:space:]]\)|\1///\2|
s|^\([[:space:]]*\)//$|\1///|
s|\([;,{]\)\([[:space:]]\{1,\}\)//[[:space:]]|\1\2///< |
