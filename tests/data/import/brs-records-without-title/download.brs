AN 101.
AU Smith-J.  Jones-K-L.
TI Effects of light on
   growth of cells.
SO J-BIOL-CHEM. 1990 Jan.  265(1). P 123-30.
AN 102.
AU Brown-A.
SO METH-ENZYMOL. 1990.  182. P 1-20.
AB A book chapter without
   a title line.
AN 103.
AU Green-D.
TI Second paper.
SO LANCET. 1989 Aug 12.  2(8). P 354-6.
AN 104.
AU White-E.  Black-F.
