# The Ukrainian invoice on A4 (portrait): the seller with its VAT certificate, the number
# line and the buyer, six columns, the totals and words, the signature frame.
Page rptAccountU Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Frame frHeader Left=20 Top=20 Width=555 Height=172
  Label lRep(0) Left=0 Top=0 Width=70 Height=12 Caption="Продавец" FontBold=True
  Label lDat(0) Left=70 Top=0 Width=485 Height=12 Caption="" FontBold=True
  Label lRep(1) Left=0 Top=12 Width=70 Height=12 Caption="ИНН"
  Label lDat(1) Left=70 Top=12 Width=485 Height=12 Caption=""
  Label lRep(2) Left=0 Top=24 Width=70 Height=12 Caption="Телефон"
  Label lDat(2) Left=70 Top=24 Width=485 Height=12 Caption=""
  Label lRep(3) Left=0 Top=36 Width=70 Height=12 Caption="Адрес"
  Label lDat(3) Left=70 Top=36 Width=485 Height=12 Caption=""
  Label lRep(4) Left=0 Top=48 Width=70 Height=12 Caption="Банк"
  Label lDat(4) Left=70 Top=48 Width=485 Height=12 Caption=""
  Label lRep(6) Left=0 Top=60 Width=70 Height=12 Caption="Расчетный счет"
  Label lDat(6) Left=70 Top=60 Width=485 Height=12 Caption=""
  Label lRep(16) Left=0 Top=72 Width=70 Height=12 Caption="№ свид. НДС"
  Label lDat(10) Left=70 Top=72 Width=485 Height=12 Caption=""
  Label lRep(7) Left=0 Top=88 Width=70 Height=12 Caption="Счет №" FontBold=True
  Label lDat(7) Left=70 Top=88 Width=485 Height=12 Caption="" FontBold=True
  Label lRep(9) Left=0 Top=100 Width=70 Height=12 Caption="Покупатель" FontBold=True
  Label lDat(9) Left=70 Top=100 Width=485 Height=12 Caption="" FontBold=True
  Label lRep(5) Left=0 Top=112 Width=70 Height=12 Caption="Телефон"
  Label lDat(8) Left=70 Top=112 Width=485 Height=12 Caption=""
  Label lRep(22) Left=0 Top=124 Width=70 Height=12 Caption="Адрес"
  Label lDat(18) Left=70 Top=124 Width=485 Height=12 Caption=""
  Label lRep(8) Left=0 Top=136 Width=70 Height=12 Caption="ИНН"
  Label lDat(5) Left=70 Top=136 Width=485 Height=12 Caption=""
  Label lRep(13) Left=0 Top=152 Width=70 Height=12 Caption="Оформил"
  Label lRep(14) Left=70 Top=152 Width=120 Height=12 Caption="Фамилия"
  Shape shBC(0) Left=350 Top=152 Width=1 Height=1 Visible=False
End
Label lRep(10) Left=20 Top=208 Width=40 Height=12 Caption="ИНН" Visible=False
Frame fmHeader Left=20 Top=222 Width=555 Height=24
  Label lbReportF(20) Left=0 Top=0 Width=25 Height=24 Caption="№" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(22) Left=24.3 Top=0 Width=290 Height=24 Caption="Наименование" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(23) Left=313.6 Top=0 Width=45 Height=24 Caption="Ед.изм." BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(24) Left=357.9 Top=0 Width=50 Height=24 Caption="Кол-во" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(0) Left=407.2 Top=0 Width=70 Height=24 Caption="Цена" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=476.5 Top=0 Width=80 Height=24 Caption="Сумма" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbData1(0) Left=20 Top=245.3 Width=25 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=44.3 Top=245.3 Width=290 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData3(0) Left=333.6 Top=245.3 Width=45 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData4(0) Left=377.9 Top=245.3 Width=50 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData5(0) Left=427.2 Top=245.3 Width=70 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData6(0) Left=496.5 Top=245.3 Width=80 Height=15 Caption=" " BorderStyle=1 Alignment=1
Frame frSign Left=20 Top=285.3 Width=555 Height=44 Visible=False
  Label lRep(11) Left=0 Top=6 Width=60 Height=12 Caption="Директор" FontBold=True
  Line lnSign(0) X1=60 Y1=18 X2=267.5 Y2=18
  Label lDat(11) Left=60 Top=20 Width=207.5 Height=12 Caption=""
  Label lRep(15) Left=60 Top=30 Width=207.5 Height=10 Caption="(подпись)" Alignment=2 FontSize=6
  Label lRep(12) Left=277.5 Top=6 Width=60 Height=12 Caption="Гл.бухгалтер" FontBold=True
  Line lnSign(1) X1=337.5 Y1=18 X2=555 Y2=18
  Label lDat(12) Left=337.5 Top=20 Width=217.5 Height=12 Caption=""
  Label lRep(18) Left=337.5 Top=30 Width=217.5 Height=10 Caption="(подпись)" Alignment=2 FontSize=6
End
Frame fmFooter Left=20 Top=793.5 Width=555 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=277.5 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=277.5 Top=2 Width=277.5 Height=14 Caption="Pages" Alignment=1
End
