AN 101.
AU Smith-J.  Jones-K-L.
TI Effects of light on
   growth of cells.
SO J-BIOL-CHEM. 1990 Jan.  265(1). P 123-30.
AB A short abstract
   in two lines.
